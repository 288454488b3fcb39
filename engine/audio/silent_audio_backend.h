#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays nothing, but keeps time as if it did (a voice ends after its clip's length) and
// records every request, so tests and headless runs can check which cues were asked for.
class SilentAudioBackend final : public AudioBackend {
public:
    struct PlayRecord {
        const AudioClip* clip = nullptr;
        float volume = 0;  // as asked, not clamped
        bool loop = false;
        double time = 0;          // game time of the request
        double unscaledTime = 0;  // unscaled time of the request
        uint64_t frame = 0;
        VoiceId voice;
    };

    // `recordCapacity` requests are kept; older ones drop out, so long headless runs stay bounded.
    explicit SilentAudioBackend(size_t recordCapacity = 4096, size_t maxVoices = 64);

    const char* name() const override { return "silent"; }
    bool isSilent() const override { return true; }
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    VoiceState State(VoiceId voice) const override;
    void StopAll() override;
    void Update(float unscaledDt) override;

    // The kept requests, oldest first.
    std::vector<PlayRecord> Records() const;
    const PlayRecord* LastRecord() const;
    size_t totalPlays() const { return totalPlays_; }
    // Requests of `clip` among the kept ones.
    size_t CountOf(const AudioClip* clip) const;
    void ClearRecords();

    // Voices that would be sounding now, and the current volume of one.
    size_t activeVoices() const { return voices_.size(); }
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        VoiceId id;
        const AudioClip* clip;
        float volume;
        bool loop;
        bool paused;
        double position;  // seconds played (a loop keeps counting past its length)
    };
    Voice* FindVoice(VoiceId id);
    const Voice* FindVoice(VoiceId id) const;

    std::vector<PlayRecord> ring_;
    size_t ringNext_ = 0;
    size_t ringCount_ = 0;
    size_t totalPlays_ = 0;
    std::vector<Voice> voices_;
    size_t maxVoices_;
    uint64_t serialBits_;
    uint64_t nextVoice_ = 1;
};

}  // namespace engine
