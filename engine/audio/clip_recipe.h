#pragma once
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/sample_buffer.h"

namespace engine {

// How one clip of the library is made. `build` must be deterministic: same output every call.
struct ClipRecipe {
    std::string_view name;  // the resource is "AudioClip/<name>"
    ClipKind kind;
    float peak;  // the finished clip is scaled to this peak (0..1 of full scale)
    synth::SampleBuffer (*build)();
};

std::span<const ClipRecipe> CueRecipes();
std::span<const ClipRecipe> MusicRecipes();
std::span<const ClipRecipe> AmbienceRecipes();

}  // namespace engine
