#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clips.h"
#include "engine/core/fields.h"

namespace engine {

// Clip fields in templates and scenes: "AudioClip/<name>" (or the bare name), or null.
template <>
struct FieldTraits<const AudioClip*> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, const AudioClip*& out, ReadContext&) {
        if (v.IsNull()) {
            out = nullptr;
            return true;
        }
        std::string path;
        if (!v.GetString(path)) return false;
        out = AudioClips::Get(path);
        if (!out) out = AudioClips::Find(path);
        return out != nullptr;
    }
};

}  // namespace engine
