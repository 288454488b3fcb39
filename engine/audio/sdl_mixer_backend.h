#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer. The first channels are kept for looping sources (music beds and
// ambience), so one-shots can never take their place and each loop keeps its own volume;
// when every one-shot channel is busy, the oldest one-shot is cut.
class SdlMixerBackend final : public AudioBackend {
public:
    struct Options {
        int channels = 32;
        int loopChannels = 4;
        int bufferFrames = 1024;
    };
    // Opens the sound device; nullptr (and a log line) when there is none.
    static std::unique_ptr<SdlMixerBackend> Open(const Options& options);
    static std::unique_ptr<SdlMixerBackend> Open() { return Open(Options{}); }
    ~SdlMixerBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    bool isSilent() const override { return false; }
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    VoiceState State(VoiceId voice) const override;
    void StopAll() override;
    void Update(float) override {}

    // Converts clips ahead of time, so the first play of each costs nothing.
    void Prepare(const std::vector<const AudioClip*>& clips);
    int channelCount() const { return static_cast<int>(channelVoice_.size()); }

private:
    explicit SdlMixerBackend(const Options& options);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;  // -1 when the voice is no longer on its channel

    int loopChannels_;
    std::vector<VoiceId> channelVoice_;
    std::unordered_map<uint32_t, Mix_Chunk*> chunks_;  // by clip serial
    uint64_t idBase_;
    uint64_t nextVoice_ = 1;
};

}  // namespace engine
