#pragma once
#include <array>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

// Plays sound from an object: one main clip (music beds and ambience loop it) plus any
// number of overlapping one-shots. Sound runs on real time: pausing the game does not pause
// it. A source that is disabled, or whose object goes inactive, stops everything it plays;
// with playOnAwake it starts its clip again each time it becomes live.
//
// The settings are plain fields for templates; change the volume through SetVolume so that
// what is already sounding follows.
class AudioSource : public Component {
    LW_COMPONENT(AudioSource)
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;  // above 1 is kept as asked; only the mixer clamps
    bool loop = false;
    bool playOnAwake = true;

    AudioSource() = default;
    // A copy takes the settings, not what the original is playing.
    AudioSource(const AudioSource& o);

    // Starts the main clip from its beginning (restarting it if it plays).
    void Play();
    void Stop();   // the main clip and every one-shot
    void Pause();  // the main clip and every one-shot; UnPause resumes them
    void UnPause();
    // The main clip is sounding (not paused, not finished). One-shots do not count.
    bool isPlaying() const;
    bool isPaused() const;
    // `oneShot` at volume × volumeScale, overlapping whatever plays. Null clips are ignored.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    void SetVolume(float v);
    // One-shots of this source still sounding.
    int oneShotsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr int kMaxTrackedOneShots = 16;
    struct OneShot {
        VoiceId voice;
        float scale = 1.0f;
    };
    bool CanPlay(const char* what) const;

    VoiceId main_;
    std::array<OneShot, kMaxTrackedOneShots> shots_{};
    int nextShot_ = 0;
};

}  // namespace engine
