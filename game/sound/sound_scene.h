#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace SoundManagement {

// The ambience of a battle scene: a night bed that follows the light, and an "object" bed
// that plays while at least one enemy with a sound of its own is on the field.
class Sound_Scene : public engine::Component {
    LW_COMPONENT(Sound_Scene)
public:
    static constexpr float kNightLight = 0.2f;

    static Sound_Scene* Instance();
    static const std::vector<engine::Handle<Sound_Scene>>& All();

    engine::Handle<engine::SceneObject> objectBGM;
    engine::Handle<engine::SceneObject> nightBGM;
    std::vector<engine::Handle<engine::AudioSource>> audioSources;
    float volumeValue = 1;
    bool isUseNightBGM = true;
    bool isUseObjectBGM = true;

    Sound_Scene() { objects_HasBGM.reserve(kTypicalObjects); }
    Sound_Scene(const Sound_Scene& o);

    float VolumeValue() const { return volumeValue; }
    void SetVolume(float value);
    void AddObjectHasBGM(engine::SceneObject* ob);
    void RemoveObjectHasBGM(engine::SceneObject* ob);
    void ClearObjectsHasBGM();
    // Objects that hold the object bed on right now.
    int objectsHasBGMCount() const { return static_cast<int>(objects_HasBGM.size()); }

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static constexpr size_t kTypicalObjects = 64;
    engine::Routine WarmObjectBed();
    void DropGoneObjects();

    // Life handles: a pooled enemy that is parked, or handed out again as another enemy,
    // no longer holds the bed on, whichever kind it is.
    std::vector<engine::Handle<engine::SceneObject>> objects_HasBGM;
};

}  // namespace SoundManagement
