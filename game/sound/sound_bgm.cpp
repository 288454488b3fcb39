/*
 * Plays a scene's music by switching objects on and off, and keeps a registry of the living
 * groups. OnCreate makes the new group the Instance and silences its tracks, OnEnable takes the
 * saved music volume, and Start may begin a track. Volume goes to all sources, whichever track is
 * active.
 */
#include "game/sound/sound_bgm.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/data/data_manager.h"
#include "game/sound/source_group_volume.h"

namespace SoundManagement {

LW_REGISTER(Sound_BGM) {
    t.Field("BGM_Objects", &Sound_BGM::BGM_Objects);
    t.Field("audioSources", &Sound_BGM::audioSources);
    t.Field("volumeValue", &Sound_BGM::volumeValue);
    t.Field("playOnStart", &Sound_BGM::playOnStart);
}

namespace {
engine::Handle<Sound_BGM>& InstanceHandle() {
    // Built on first use, so it does not depend on the initialization order of other files.
    static engine::Handle<Sound_BGM> h;
    return h;
}
std::vector<engine::Handle<Sound_BGM>>& Registry() {
    static std::vector<engine::Handle<Sound_BGM>> all;
    return all;
}
}  // namespace

Sound_BGM* Sound_BGM::Instance() {
    return InstanceHandle().Get();
}

// Drops empty handles first. The result is the live list itself, so creating or destroying a group
// while looping over it would disturb the loop.
const std::vector<engine::Handle<Sound_BGM>>& Sound_BGM::All() {
    auto& all = Registry();
    std::erase_if(all, [](const engine::Handle<Sound_BGM>& h) { return !h; });
    return all;
}

void Sound_BGM::OnCreate() {
    InstanceHandle().Reset(this);
    Registry().push_back(engine::Handle<Sound_BGM>(this));
    for (const auto& h : BGM_Objects)
        if (engine::SceneObject* o = h.Get()) o->SetActive(false);
}

void Sound_BGM::OnEnable() {
    if (const auto* dm = DataManagement::DataManager::Instance()) SetVolume(dm->GetVolume().x);
}

void Sound_BGM::Start() {
    if (playOnStart >= 0) PlayTargetBGM(playOnStart);
}

void Sound_BGM::OnDestroy() {
    // A newer group may already be the Instance; an older one must not clear it on its way out.
    if (InstanceHandle().Get() == this) InstanceHandle().Reset();
    std::erase_if(Registry(), [this](const engine::Handle<Sound_BGM>& h) { return !h || h.Get() == this; });
}

void Sound_BGM::SetVolume(float value) {
    volumeValue = value;
    ApplyGroupVolume(audioSources, value);
}

void Sound_BGM::PlayTargetBGM(int index) {
    // Checked before anything is switched off, so a wrong index leaves the current track playing.
    if (index < 0 || index >= static_cast<int>(BGM_Objects.size())) return;
    for (const auto& h : BGM_Objects)
        if (engine::SceneObject* o = h.Get()) o->SetActive(false);
    if (engine::SceneObject* o = BGM_Objects[static_cast<size_t>(index)].Get()) o->SetActive(true);
}

int Sound_BGM::PlayingIndex() const {
    for (size_t i = 0; i < BGM_Objects.size(); ++i)
        if (const engine::SceneObject* o = BGM_Objects[i].Get(); o && o->activeSelf())
            return static_cast<int>(i);
    return -1;
}

}  // namespace SoundManagement
