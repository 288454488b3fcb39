#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The library of every clip the game can ask for. Each clip is synthesised once per run, the
// first time it is listened to; Build() makes them all at once (a real audio device wants
// them before the first frame). Clips are found by resource path at load time; the pointers stay
// valid until the program ends.
class AudioClips {
public:
    static constexpr std::string_view kPathPrefix = "AudioClip/";

    // "AudioClip/<name>"; nullptr for anything else.
    static const AudioClip* Get(std::string_view path);
    // By the bare name, without the prefix.
    static const AudioClip* Find(std::string_view name);
    // Synthesises every clip now, if not done yet. Safe to call more than once.
    static void Build();
    static bool built();
    // Every clip, in the library's fixed order.
    static const std::vector<const AudioClip*>& All();
    // A fresh clip from its recipe, bypassing the library (for checks of determinism).
    static std::unique_ptr<AudioClip> Synthesise(std::string_view name);
};

}  // namespace engine
