/*
 * Plays clips through SDL_mixer and hands out voice ids that name both a channel and one
 * particular play on it. Play turns a clip into a cached chunk, picks a channel, starts it and
 * writes the new id into channelVoice_. Later calls go through ChannelOf, which compares the given
 * id with that entry, so an id whose channel has been reused is ignored. The destructor gives back
 * chunks, mixer and SDL audio, in that order.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_image.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kOneShotGroup = 1;
constexpr uint64_t kChannelBits = 8;  // the channel sits in the low bits of a voice id

// The mixer takes 0..128; this is the only place where a volume is clamped.
int MixerVolume(float v) {
    // The negated test also turns NaN into 0. No negative value gets out, which Mix_Volume would
    // take as a query; 0.5 gives 64.
    if (!(v > 0)) return 0;
    return static_cast<int>(std::lround(std::min(v, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const Options& o) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn("Audio: cannot start SDL audio (%s)", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, std::max(256, o.bufferFrames)) != 0) {
        Log::Warn("Audio: cannot open the sound device (%s)", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(o));
}

SdlMixerBackend::SdlMixerBackend(const Options& o) : idBase_(NewIdBase()) {
    // At least 2 leaves one channel for loops and one for one-shots; at most 255 keeps every index
    // within the 8 low bits of an id. With the defaults, loops get channels 0 to 3 and one-shots 4
    // to 31.
    const int channels = std::clamp(o.channels, 2, 255);
    loopChannels_ = std::clamp(o.loopChannels, 1, channels - 1);
    Mix_AllocateChannels(channels);
    Mix_ReserveChannels(loopChannels_);
    Mix_GroupChannels(loopChannels_, channels - 1, kOneShotGroup);
    channelVoice_.assign(static_cast<size_t>(channels), VoiceId{});
    int freq = 0, chans = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &chans);
    Log::Info("Audio: %d Hz, %d channels out, %d mixer channels (%d for loops)", freq, chans, channels,
              loopChannels_);
}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels stop first, so none is still reading a chunk when it is freed. Failed clips left
    // null entries, which Mix_FreeChunk ignores.
    Mix_HaltChannel(-1);
    for (auto& [serial, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.serial());
    if (it != chunks_.end()) return it->second;
    const std::vector<uint8_t> wav = BuildWavImage(clip);
    // The mixer decodes into memory of its own, so the WAV image may go when this function
    // returns; the final 1 makes it close the SDL_RWops too.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) Log::Warn("Audio: cannot load clip %s (%s)", clip.name().c_str(), Mix_GetError());
    // A failed clip is remembered too, so it is not retried on every play.
    chunks_.emplace(clip.serial(), chunk);
    return chunk;
}

void SdlMixerBackend::Prepare(const std::vector<const AudioClip*>& clips) {
    for (const AudioClip* c : clips)
        if (c) ChunkFor(*c);
}

VoiceId SdlMixerBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return {};
    int channel = -1;
    if (loop) {
        for (int c = 0; c < loopChannels_; ++c)
            if (!Mix_Playing(c)) {
                channel = c;
                break;
            }
    }
    // One-shots start their search here, and so does a loop that found every reserved channel
    // busy.
    if (channel < 0) {
        channel = Mix_GroupAvailable(kOneShotGroup);
        if (channel < 0) {
            channel = Mix_GroupOldest(kOneShotGroup);
            if (channel >= 0) Mix_HaltChannel(channel);
        }
    }
    if (channel < 0) return {};
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warn("Audio: cannot play %s (%s)", clip.name().c_str(), Mix_GetError());
        return {};
    }
    // The counter tells apart plays on the same channel: value 3 on channel 5 gives 3 * 256 + 5 =
    // 773 to OR with idBase_, and 773 & 255 is 5 again.
    VoiceId id{idBase_ | (nextVoice_++ << kChannelBits) | static_cast<uint64_t>(channel)};
    channelVoice_[static_cast<size_t>(channel)] = id;
    return id;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    if (!voice) return -1;
    const size_t c = static_cast<size_t>(voice.value & ((1u << kChannelBits) - 1));
    if (c >= channelVoice_.size() || !(channelVoice_[c] == voice)) return -1;
    return static_cast<int>(c);
}

void SdlMixerBackend::Stop(VoiceId voice) {
    int c = ChannelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    channelVoice_[static_cast<size_t>(c)] = {};
}

void SdlMixerBackend::Pause(VoiceId voice) {
    int c = ChannelOf(voice);
    if (c >= 0 && Mix_Playing(c)) Mix_Pause(c);
}

void SdlMixerBackend::Resume(VoiceId voice) {
    int c = ChannelOf(voice);
    if (c >= 0) Mix_Resume(c);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    int c = ChannelOf(voice);
    if (c >= 0) Mix_Volume(c, MixerVolume(volume));
}

VoiceState SdlMixerBackend::State(VoiceId voice) const {
    // A voice that ran out keeps its entry until the channel is reused, so a matching id is not
    // enough and the mixer is asked as well.
    int c = ChannelOf(voice);
    // A paused channel still counts as playing for the mixer.
    if (c < 0 || !Mix_Playing(c)) return VoiceState::Stopped;
    return Mix_Paused(c) ? VoiceState::Paused : VoiceState::Playing;
}

void SdlMixerBackend::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(channelVoice_.begin(), channelVoice_.end(), VoiceId{});
}

}  // namespace engine
