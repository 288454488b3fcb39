/*
 * Plays one main clip and overlapping one-shots through whichever backend is current at the moment
 * of the call. Only voice ids are kept, so whether a sound has ended is learnt by asking the
 * backend for its state. Starting a sound needs an active, enabled component; stopping, pausing
 * and volume changes do not. Enabling may start the main clip, while disabling and destroying stop
 * everything still tracked.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

LW_REGISTER(AudioSource) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
}

namespace {
// NaN and infinity become silence; negative values and values above 1 pass through unchanged.
float Sane(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

// The voice ids are left empty: if copied, stopping one source would cut off the other's sound.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), volume(o.volume), loop(o.loop), playOnAwake(o.playOnAwake) {}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warn("AudioSource: cannot %s on a disabled source (%s)", what,
              hasOwner() ? gameObject().name().c_str() : "no object");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    AudioBackend& b = Audio::Backend();
    if (main_) b.Stop(main_);
    // Cleared before the clip check, so playing without a clip leaves a stopped source and no
    // stale id.
    main_ = {};
    if (!clip) return;
    main_ = b.Play(*clip, Sane(volume), loop);
}

void AudioSource::Stop() {
    AudioBackend& b = Audio::Backend();
    if (main_) b.Stop(main_);
    main_ = {};
    for (OneShot& s : shots_) {
        if (s.voice) b.Stop(s.voice);
        s.voice = {};
    }
}

void AudioSource::Pause() {
    AudioBackend& b = Audio::Backend();
    if (main_) b.Pause(main_);
    for (const OneShot& s : shots_)
        if (s.voice) b.Pause(s.voice);
}

void AudioSource::UnPause() {
    AudioBackend& b = Audio::Backend();
    if (main_) b.Resume(main_);
    for (const OneShot& s : shots_)
        if (s.voice) b.Resume(s.voice);
}

bool AudioSource::isPlaying() const {
    return main_ && Audio::Backend().State(main_) == VoiceState::Playing;
}

bool AudioSource::isPaused() const {
    return main_ && Audio::Backend().State(main_) == VoiceState::Paused;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("play a one-shot")) return;
    AudioBackend& b = Audio::Backend();
    volumeScale = Sane(volumeScale);
    VoiceId id = b.Play(*oneShot, Sane(volume) * volumeScale, false);
    // Nothing started, so no slot is used up.
    if (!id) return;
    // Remember it so volume changes and Stop reach it; a finished slot is reused first,
    // otherwise the oldest is forgotten (it keeps playing to its end).
    int slot = -1;
    // Searches round the ring from nextShot_. With nextShot_ at 14, slot 14 sounding and slot 15
    // finished, slot 15 is taken and nextShot_ becomes 0.
    for (int i = 0; i < kMaxTrackedOneShots && slot < 0; ++i) {
        const int k = (nextShot_ + i) % kMaxTrackedOneShots;
        if (!shots_[k].voice || b.State(shots_[k].voice) == VoiceState::Stopped) slot = k;
    }
    if (slot < 0) slot = nextShot_;
    shots_[slot] = {id, volumeScale};
    nextShot_ = (slot + 1) % kMaxTrackedOneShots;
}

void AudioSource::SetVolume(float v) {
    volume = Sane(v);
    AudioBackend& b = Audio::Backend();
    if (main_) b.SetVolume(main_, volume);
    // Each one-shot keeps its own scale: a volume of 0.5 and a scale of 0.4 give 0.2.
    for (const OneShot& s : shots_)
        if (s.voice) b.SetVolume(s.voice, volume * s.scale);
}

int AudioSource::oneShotsPlaying() const {
    const AudioBackend& b = Audio::Backend();
    int n = 0;
    for (const OneShot& s : shots_)
        if (s.voice && b.State(s.voice) != VoiceState::Stopped) ++n;
    return n;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// After OnDisable the ids are already empty, so a second Stop does nothing.
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
