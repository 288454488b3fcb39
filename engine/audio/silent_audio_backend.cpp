/*
 * Stands in for a mixer by keeping two separate sets of data: a ring of play requests and a list
 * of voices that would be sounding. Play writes to both, Update moves the voices forward and drops
 * finished one-shots, and the control calls look a voice up by id and do nothing if it is gone.
 * Voices end only through Update, Stop, StopAll or eviction by Play, so without Update calls a
 * one-shot never finishes by itself.
 */
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace engine {

// Both sizes are raised to at least 1, because ring positions are taken modulo ring_.size().
SilentAudioBackend::SilentAudioBackend(size_t recordCapacity, size_t maxVoices)
    : ring_(std::max<size_t>(1, recordCapacity)),
      maxVoices_(std::max<size_t>(1, maxVoices)),
      serialBits_(NewIdBase()) {
    voices_.reserve(maxVoices_);
}

VoiceId SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    VoiceId id{serialBits_ | nextVoice_++};
    const TimeState& t = CurrentTime();
    // The request is recorded before a voice is found, so a refused one still shows up, with its
    // voice left empty. The reference below stays valid because ring_ is never resized.
    ring_[ringNext_] = PlayRecord{&clip, volume, loop, t.time, t.unscaledTime, t.frame, {}};
    PlayRecord& record = ring_[ringNext_];
    ringNext_ = (ringNext_ + 1) % ring_.size();
    ringCount_ = std::min(ringCount_ + 1, ring_.size());
    ++totalPlays_;

    if (voices_.size() >= maxVoices_) {
        // Like a mixer out of channels: the oldest one-shot makes room; loops are kept.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        // Only loops are left, so the new sound is refused, even if it is a loop itself.
        if (oldest == voices_.end()) return {};
        voices_.erase(oldest);
    }
    // Appending keeps voices_ in starting order, which the search for the oldest one-shot relies
    // on.
    voices_.push_back(Voice{id, &clip, volume, loop, false, 0.0});
    record.voice = id;
    return id;
}

SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it != voices_.end()) voices_.erase(it);
}

void SilentAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = FindVoice(voice)) v->paused = true;
}

void SilentAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = FindVoice(voice)) v->paused = false;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = FindVoice(voice)) v->volume = volume;
}

VoiceState SilentAudioBackend::State(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    if (!v) return VoiceState::Stopped;
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v ? v->volume : 0.0f;
}

void SilentAudioBackend::StopAll() {
    voices_.clear();
}

void SilentAudioBackend::Update(float unscaledDt) {
    if (!(unscaledDt > 0)) return;
    for (Voice& v : voices_) {
        if (v.paused) continue;
        v.position += unscaledDt;  // a loop is never measured, so a bed nobody hears is never made
    }
    // The clip's length is read through the stored pointer, so a clip must outlive its one-shot
    // voices.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->length(); });
}

std::vector<SilentAudioBackend::PlayRecord> SilentAudioBackend::Records() const {
    std::vector<PlayRecord> out;
    out.reserve(ringCount_);
    // With 4 slots and 6 requests, ringNext_ is 2 and ringCount_ is 4, so first is (2 + 4 - 4) % 4
    // = 2 and the order is 2, 3, 0, 1.
    size_t first = (ringNext_ + ring_.size() - ringCount_) % ring_.size();
    for (size_t i = 0; i < ringCount_; ++i)
        out.push_back(ring_[(first + i) % ring_.size()]);
    return out;
}

const SilentAudioBackend::PlayRecord* SilentAudioBackend::LastRecord() const {
    if (ringCount_ == 0) return nullptr;
    // Adding the size first keeps the unsigned sum from wrapping when ringNext_ is 0. The pointer
    // refers to a ring slot that later plays overwrite.
    return &ring_[(ringNext_ + ring_.size() - 1) % ring_.size()];
}

size_t SilentAudioBackend::CountOf(const AudioClip* clip) const {
    size_t n = 0;
    for (size_t i = 0; i < ringCount_; ++i) {
        size_t k = (ringNext_ + ring_.size() - 1 - i) % ring_.size();
        if (ring_[k].clip == clip) ++n;
    }
    return n;
}

// Old entries stay in the ring but are hidden by the zero count; sounding voices and the id
// counter are left alone.
void SilentAudioBackend::ClearRecords() {
    ringNext_ = 0;
    ringCount_ = 0;
    totalPlays_ = 0;
}

}  // namespace engine
