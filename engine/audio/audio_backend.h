#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

// One sound being played. Ids are never reused within a run, and an id from another backend
// (an engine that is gone) simply reads as stopped.
struct VoiceId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const VoiceId&) const = default;
};

enum class VoiceState : uint8_t { Stopped, Playing, Paused };

// Where sound goes: the sound card, or nowhere (recording what was asked). Volumes are linear
// gains; anything from 0 upwards is accepted here, and values above 1 are clamped only where
// the mixer needs it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    virtual bool isSilent() const = 0;

    // Starts `clip`; a looping voice plays until stopped. Returns an empty id when nothing
    // could start (no free channel).
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;
    virtual void StopAll() = 0;
    // Once a frame with the frame's unscaled time: sound runs on real time, not game time.
    virtual void Update(float unscaledDt) = 0;

protected:
    // High bits that make this backend's voice ids its own.
    static uint64_t NewIdBase();
};

}  // namespace engine
