/*
 * Runs the background sound of a scene: the volume of its source group, a night bed and a bed that
 * plays while registered objects exist. Creation records the component as the current instance and
 * in a list of all, enabling it pulls the saved volume, and Update then switches the beds by
 * light, weather and the object list. Both records are shared statics holding handles, and
 * OnDestroy takes the component out of them.
 */
#include "game/sound/sound_scene.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/data/data_manager.h"
#include "game/sound/scene_light_reader.h"
#include "game/sound/source_group_volume.h"

namespace SoundManagement {

LW_REGISTER(Sound_Scene) {
    t.Field("objectBGM", &Sound_Scene::objectBGM);
    t.Field("nightBGM", &Sound_Scene::nightBGM);
    t.Field("audioSources", &Sound_Scene::audioSources);
    t.Field("volumeValue", &Sound_Scene::volumeValue);
    t.Field("isUseNightBGM", &Sound_Scene::isUseNightBGM);
    t.Field("isUseObjectBGM", &Sound_Scene::isUseObjectBGM);
}

namespace {
engine::Handle<Sound_Scene>& InstanceHandle() {
    static engine::Handle<Sound_Scene> h;
    return h;
}
std::vector<engine::Handle<Sound_Scene>>& Registry() {
    static std::vector<engine::Handle<Sound_Scene>> all;
    return all;
}
// Update calls this every frame, so SetActive is reached only on a real change.
void SetShown(engine::SceneObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

// Members are copied by hand, so a new field must be added here too or copies will start with its
// default.
Sound_Scene::Sound_Scene(const Sound_Scene& o)
    : Component(o),
      objectBGM(o.objectBGM),
      nightBGM(o.nightBGM),
      audioSources(o.audioSources),
      volumeValue(o.volumeValue),
      isUseNightBGM(o.isUseNightBGM),
      isUseObjectBGM(o.isUseObjectBGM) {
    // A copy starts with no objects of its own.
    objects_HasBGM.reserve(kTypicalObjects);
}

Sound_Scene* Sound_Scene::Instance() {
    return InstanceHandle().Get();
}

// Returns the shared list itself, so creating or destroying a Sound_Scene while looping over it
// changes the list underfoot.
const std::vector<engine::Handle<Sound_Scene>>& Sound_Scene::All() {
    auto& all = Registry();
    std::erase_if(all, [](const engine::Handle<Sound_Scene>& h) { return !h; });
    return all;
}

void Sound_Scene::OnCreate() {
    // The newest component replaces an earlier one as the instance.
    InstanceHandle().Reset(this);
    Registry().push_back(engine::Handle<Sound_Scene>(this));
    SetShown(nightBGM.Get(), false);
}

void Sound_Scene::OnEnable() {
    if (const auto* dm = DataManagement::DataManager::Instance()) SetVolume(dm->GetVolume().y);
}

void Sound_Scene::Start() {
    if (objectBGM) StartRoutine(WarmObjectBed());
}

// The object bed is switched on for one frame at the start, so its first real start is quick.
engine::Routine Sound_Scene::WarmObjectBed() {
    SetShown(objectBGM.Get(), true);
    co_await engine::NextFrame();
    SetShown(objectBGM.Get(), false);
}

void Sound_Scene::Update() {
    if (isUseNightBGM) {
        SceneLight light;
        // When the light can't be read, the night bed keeps its present state.
        if (ReadSceneLight(light))
            SetShown(nightBGM.Get(), light.lightIntensity <= kNightLight && light.weatherIndex == 0);
    }
    if (isUseObjectBGM) {
        // Must come before the test below, or destroyed objects would keep the bed playing.
        DropGoneObjects();
        SetShown(objectBGM.Get(), !objects_HasBGM.empty());
    }
}

void Sound_Scene::OnDestroy() {
    // An older component must not clear the handle once a newer one has taken it over.
    if (InstanceHandle().Get() == this) InstanceHandle().Reset();
    std::erase_if(Registry(), [this](const engine::Handle<Sound_Scene>& h) { return !h || h.Get() == this; });
}

void Sound_Scene::SetVolume(float value) {
    volumeValue = value;
    ApplyGroupVolume(audioSources, value);
}

void Sound_Scene::AddObjectHasBGM(engine::SceneObject* ob) {
    if (!ob) return;
    // Each object is held once, so a single removal is enough.
    for (const auto& h : objects_HasBGM)
        if (h.Get() == ob) return;
    objects_HasBGM.push_back(engine::LifeHandle(ob));
}

void Sound_Scene::RemoveObjectHasBGM(engine::SceneObject* ob) {
    if (!ob) return;
    std::erase_if(objects_HasBGM,
                  [ob](const engine::Handle<engine::SceneObject>& h) { return h.Get() == ob; });
}

void Sound_Scene::ClearObjectsHasBGM() {
    objects_HasBGM.clear();
}

void Sound_Scene::DropGoneObjects() {
    std::erase_if(objects_HasBGM, [](const engine::Handle<engine::SceneObject>& h) { return !h; });
}

}  // namespace SoundManagement
