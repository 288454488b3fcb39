/*
 * Creates the music and ambience objects of a battle, each a parent carrying its group component
 * with two looping sources as children. Every source is entered in its group's audioSources,
 * through which volume is set, and its object is kept for switching on and off. The caller
 * receives plain pointers to the two components.
 */
#include "game/sound/battle_sound_objects.h"

#include <string>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/sound/sound_bgm.h"
#include "game/sound/sound_scene.h"

namespace SoundManagement {
namespace {

// A missing clip gives a warning, but the source is still created, so the positions in the groups'
// lists do not shift.
engine::AudioSource* LoopingSource(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                   std::string_view clip) {
    engine::SceneObject* o = scene.CreateObject(name, &parent.transform());
    auto* src = o->AddComponent<engine::AudioSource>();
    src->clip = engine::AudioClips::Find(clip);
    if (!src->clip)
        engine::Log::Warn("battle sound: no clip %.*s", static_cast<int>(clip.size()), clip.data());
    src->loop = true;
    src->playOnAwake = true;
    return src;
}

}  // namespace

BattleSound BuildBattleSound(engine::Scene& scene, std::string_view battleBed) {
    BattleSound out;
    engine::SceneObject* music = scene.CreateObject("Music");
    out.music = music->AddComponent<Sound_BGM>();
    // The order fixes the track numbers for PlayTargetBGM: "Prepare" is 0 and "Battle" is 1.
    for (auto [name, clip] :
         {std::pair{"Prepare", std::string_view("BGM_Prepare")}, std::pair{"Battle", battleBed}}) {
        engine::AudioSource* src = LoopingSource(scene, *music, name, clip);
        out.music->BGM_Objects.emplace_back(&src->gameObject());
        out.music->audioSources.emplace_back(src);
    }

    engine::SceneObject* ambience = scene.CreateObject("Ambience");
    out.ambience = ambience->AddComponent<Sound_Scene>();
    engine::AudioSource* night = LoopingSource(scene, *ambience, "Night", "Ambience_Night");
    engine::AudioSource* speaker = LoopingSource(scene, *ambience, "Speaker", "Ambience_Speaker");
    out.ambience->nightBGM.Reset(&night->gameObject());
    out.ambience->objectBGM.Reset(&speaker->gameObject());
    out.ambience->audioSources.emplace_back(night);
    out.ambience->audioSources.emplace_back(speaker);
    return out;
}

}  // namespace SoundManagement
