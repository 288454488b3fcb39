#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace SoundManagement {

// The music of a scene: a fixed set of music objects, at most one of them active (an active
// music object plays its looping source). Nothing plays until asked, except that a menu scene
// may name the track it starts with.
class Sound_BGM : public engine::Component {
    LW_COMPONENT(Sound_BGM)
public:
    // The last one created that still exists.
    static Sound_BGM* Instance();
    // Every music group that exists now (the sound manager reaches them all).
    static const std::vector<engine::Handle<Sound_BGM>>& All();

    std::vector<engine::Handle<engine::SceneObject>> BGM_Objects;
    std::vector<engine::Handle<engine::AudioSource>> audioSources;
    float volumeValue = 1;
    // Menus play their own music: the track started when the scene starts, or -1 for none
    // (battles pick their tracks as the battle goes).
    int playOnStart = -1;

    float VolumeValue() const { return volumeValue; }
    void SetVolume(float value);
    // Out-of-range indices change nothing.
    void PlayTargetBGM(int index);
    // The index of the active music object, or -1.
    int PlayingIndex() const;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace SoundManagement
