/*
 * Checks how music and ambience groups switch their objects, take their volumes and come and go
 * with a scene. Tests fill a scene first and then make it the active one with GoLive, because the
 * groups act on their fields at creation. Plays are read from the recorder of SoundWorld, the rest
 * from the groups and their sources. The night test also uses a light reader fed from two globals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/data/data_manager.h"
#include "game/data/player_data_json.h"
#include "game/sound/battle_sound_objects.h"
#include "game/sound/custom_volume_range.h"
#include "game/sound/scene_light_reader.h"
#include "game/sound/sound_bgm.h"
#include "game/sound/sound_manager.h"
#include "game/sound/sound_scene.h"
#include "tests/game/sound/sound_test_support.h"

using engine::AudioSource;
using engine::Handle;
using engine::SceneObject;
using SoundManagement::CustomVolumeRange;
using SoundManagement::Sound_BGM;
using SoundManagement::Sound_Scene;
using soundtest::SoundWorld;

namespace {

// Plain pointers to objects that the scene owns; they are good only while that scene is loaded and
// the objects are not destroyed.
struct Music {
    SceneObject* root = nullptr;
    Sound_BGM* bgm = nullptr;
    SceneObject* tracks[3] = {};
};

// A music group of three tracks, authored on, as a scene file makes one: every part exists
// with its fields set before the scene goes live.
Music AddMusic(engine::Scene& s, int playOnStart = -1) {
    Music m;
    const char* clips[] = {"BGM_Prepare", "BGM_Battle_FrontYard", "BGM_Night"};
    m.root = s.CreateObject("Music");
    m.bgm = m.root->AddComponent<Sound_BGM>();
    // The start index is set before the scene goes live, since the group acts on it at the start;
    // -1 asks for no track.
    m.bgm->playOnStart = playOnStart;
    for (int i = 0; i < 3; ++i) {
        m.tracks[i] = s.CreateObject(clips[i], &m.root->transform());
        auto* src = m.tracks[i]->AddComponent<AudioSource>();
        src->clip = engine::AudioClips::Get(std::string("AudioClip/") + clips[i]);
        src->loop = true;
        // Objects and sources are added together, so one index means the same track in both lists.
        m.bgm->BGM_Objects.emplace_back(m.tracks[i]);
        m.bgm->audioSources.emplace_back(src);
    }
    return m;
}

// Makes `s` the loaded scene, running its creation callbacks.
void GoLive(SoundWorld& w, std::unique_ptr<engine::Scene> s) {
    w.e->scenes().SetActiveForTests(std::move(s));
    w.Step(1);
}

std::unique_ptr<engine::Scene> NewScene() {
    return std::make_unique<engine::Scene>("Test");
}

// Moving the scene passes on only its ownership, so the pointers gathered in m stay valid after
// GoLive.
Music MakeMusic(SoundWorld& w, int playOnStart = -1) {
    auto s = NewScene();
    Music m = AddMusic(*s, playOnStart);
    GoLive(w, std::move(s));
    return m;
}

int ActiveTracks(const Music& m) {
    int n = 0;
    for (SceneObject* t : m.tracks)
        n += t->activeSelf() ? 1 : 0;
    return n;
}

// What TestLight reports. The values persist between tests, so a test must set them before it
// relies on them.
float g_light = 1;
int g_weather = 0;
bool TestLight(SoundManagement::SceneLight& out) {
    out.lightIntensity = g_light;
    out.weatherIndex = g_weather;
    return true;
}

}  // namespace

TEST(SoundBgm, NothingPlaysUntilAskedAndOutOfRangeIndicesChangeNothing) {
    SoundWorld w;
    Music m = MakeMusic(w);
    EXPECT_EQ(ActiveTracks(m), 0) << "the group switches its tracks off at creation";
    EXPECT_EQ(w.recorder().totalPlays(), 0u);
    // A valid track is started first, so that the bad indices have something they could wrongly
    // change.
    m.bgm->PlayTargetBGM(0);
    w.Step(1);
    // These lie just outside the valid range of 0 to 2 on either side.
    for (int bad : {-1, 3}) {
        m.bgm->PlayTargetBGM(bad);
        EXPECT_EQ(m.bgm->PlayingIndex(), 0) << bad;
    }
    m.bgm->PlayTargetBGM(1);
    EXPECT_EQ(ActiveTracks(m), 1);
    EXPECT_EQ(m.bgm->PlayingIndex(), 1);
    EXPECT_TRUE(m.tracks[1]->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(m.tracks[0]->GetComponent<AudioSource>()->isPlaying());
}

TEST(SoundBgm, AMenuStartsItsOwnTrack) {
    SoundWorld w;
    // Index 2 is the night track in AddMusic, and it must have been played once, not restarted by
    // the frame that follows.
    Music m = MakeMusic(w, 2);
    EXPECT_EQ(m.bgm->PlayingIndex(), 2);
    EXPECT_EQ(w.recorder().CountOf(engine::AudioClips::Get("AudioClip/BGM_Night")), 1u);
}

TEST(SoundBgm, InstancesAreClearedWhenTheirObjectGoes) {
    SoundWorld w;
    auto s = NewScene();
    Music m = AddMusic(*s);
    SceneObject* amb = s->CreateObject("Ambience");
    amb->AddComponent<Sound_Scene>();
    GoLive(w, std::move(s));
    EXPECT_EQ(Sound_BGM::Instance(), m.bgm);
    ASSERT_NE(Sound_Scene::Instance(), nullptr);
    engine::Destroy(m.root);
    engine::Destroy(amb);
    // The frame lets the destruction go through before the instances and lists are read.
    w.Step(1);
    EXPECT_EQ(Sound_BGM::Instance(), nullptr);
    EXPECT_EQ(Sound_Scene::Instance(), nullptr);
    EXPECT_TRUE(Sound_BGM::All().empty());
    EXPECT_TRUE(Sound_Scene::All().empty());
}

TEST(SoundVolume, GroupVolumesPassAboveOneUnclampedAndFollowCustomRanges) {
    SoundWorld w;
    Music m = MakeMusic(w);
    auto* range = m.tracks[2]->AddComponent<CustomVolumeRange>();
    // A source with a range takes the clamped volume scaled into it: 0.5 gives 0.2 + 0.5 * 0.4 =
    // 0.4, while 1.4 ends at 0.6 and -1 at 0.2. Sources without a range get the number unchanged,
    // even outside 0 to 1.
    range->volumeRange = {0.2f, 0.6f};
    struct Case {
        float value, plain, ranged;
    };
    for (const Case& c : {Case{1.4f, 1.4f, 0.6f}, Case{0.5f, 0.5f, 0.4f}, Case{-1.f, -1.f, 0.2f}}) {
        m.bgm->SetVolume(c.value);
        EXPECT_FLOAT_EQ(m.bgm->VolumeValue(), c.value);
        EXPECT_FLOAT_EQ(m.tracks[0]->GetComponent<AudioSource>()->volume, c.plain) << c.value;
        EXPECT_FLOAT_EQ(m.tracks[2]->GetComponent<AudioSource>()->volume, c.ranged) << c.value;
    }
    m.bgm->SetVolume(1.4f);
    m.bgm->PlayTargetBGM(0);
    EXPECT_FLOAT_EQ(w.recorder().LastRecord()->volume, 1.4f) << "the backend is given the volume as it is";
}

TEST(SoundVolume, TheSettingsPathSavesTheTripleAndReachesEveryGroup) {
    SoundWorld w;
    ASSERT_TRUE(w.MakeDataManager());
    SoundManager* sm = w.MakeSoundManager();
    auto s = NewScene();
    // Two groups of each sort are needed to show that the volume reaches them all and not just the
    // current instance.
    Music a = AddMusic(*s), b = AddMusic(*s);
    auto* sa = s->CreateObject("AmbA")->AddComponent<Sound_Scene>();
    auto* sb = s->CreateObject("AmbB")->AddComponent<Sound_Scene>();
    auto* bed = s->CreateObject("Bed", &sb->transform())->AddComponent<AudioSource>();
    bed->clip = engine::AudioClips::Get("AudioClip/Ambience_Night");
    sb->audioSources.emplace_back(bed);
    GoLive(w, std::move(s));

    // The three parts go to music, ambience and the manager's own source, in that order; different
    // numbers would expose a mix-up.
    sm->SetVolume({0.25f, 0.5f, 0.75f});
    for (Sound_BGM* g : {a.bgm, b.bgm})
        EXPECT_FLOAT_EQ(g->VolumeValue(), 0.25f);
    for (Sound_Scene* g : {sa, sb})
        EXPECT_FLOAT_EQ(g->VolumeValue(), 0.5f);
    EXPECT_FLOAT_EQ(bed->volume, 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::audioSrc()->volume, 0.75f);

    DataManagement::PlayerData saved;
    const std::string path = DataManagement::DataManager::PathCombine(DataManagement::DataManager::filePath);
    // The saved file is read back from disk and parsed, which shows that the values were written
    // out and not just kept in memory.
    ASSERT_EQ(DataManagement::PlayerDataJson::Parse(soundtest::ReadFile(path), saved).status,
              DataManagement::PlayerDataJson::Status::Ok);
    EXPECT_FLOAT_EQ(saved.volume.x, 0.25f);
    EXPECT_FLOAT_EQ(saved.volume.y, 0.5f);
    EXPECT_FLOAT_EQ(saved.volume.z, 0.75f);

    // The next scene's groups take the saved values when they become active.
    Music c = MakeMusic(w);
    EXPECT_FLOAT_EQ(c.bgm->VolumeValue(), 0.25f);
    EXPECT_FLOAT_EQ(c.tracks[0]->GetComponent<AudioSource>()->volume, 0.25f);
}

TEST(SoundScene, NightAmbienceFollowsTheLightWhenTheDayIsClear) {
    SoundWorld w;
    auto s = NewScene();
    SceneObject* night = s->CreateObject("Night");
    night->AddComponent<AudioSource>()->clip = engine::AudioClips::Get("AudioClip/Ambience_Night");
    auto* amb = s->CreateObject("Ambience")->AddComponent<Sound_Scene>();
    amb->nightBGM = Handle<SceneObject>(night);
    GoLive(w, std::move(s));
    EXPECT_FALSE(night->activeSelf()) << "off at creation";
    // No light reader is installed yet, so two more frames must change nothing.
    w.Step(2);
    EXPECT_FALSE(night->activeSelf()) << "without a weather manager it is left as it is";

    SoundManagement::SetSceneLightReader(&TestLight);
    struct Case {
        float light;
        int weather;
        bool night;
    };
    // The limit is a light of 0.2, itself included: 0.2 turns the night sound on and 0.21 does
    // not. Weather 1 keeps it off even at 0.03. The last case leaves it on, which the check after
    // the loop depends on.
    for (const Case& c :
         {Case{0.2f, 0, true}, Case{0.21f, 0, false}, Case{0.03f, 1, false}, Case{0.03f, 0, true}}) {
        g_light = c.light;
        g_weather = c.weather;
        w.Step(1);
        EXPECT_EQ(night->activeSelf(), c.night) << c.light << " " << c.weather;
    }
    amb->isUseNightBGM = false;
    // Full light would turn the sound off if the group still followed it, so staying on proves
    // that the flag is obeyed.
    g_light = 1;
    w.Step(1);
    EXPECT_TRUE(night->activeSelf()) << "switched off use leaves it alone";
    // The reader is shared by the whole program; left in place, it would feed these values to
    // later tests.
    SoundManagement::SetSceneLightReader(nullptr);
}

TEST(SoundScene, ObjectAmbiencePlaysWhileAnyMarkedEnemyIsOnTheField) {
    SoundWorld w;
    auto scene = NewScene();
    SceneObject* bed = scene->CreateObject("Speaker");
    bed->AddComponent<AudioSource>()->clip = engine::AudioClips::Get("AudioClip/Ambience_Speaker");
    // The bed is authored off, so the single play recorded below can only come from the group's
    // own warm-up.
    bed->SetActive(false);
    auto* amb = scene->CreateObject("Ambience")->AddComponent<Sound_Scene>();
    amb->objectBGM = Handle<SceneObject>(bed);
    GoLive(w, std::move(scene));
    EXPECT_EQ(w.recorder().CountOf(bed->GetComponent<AudioSource>()->clip), 1u)
        << "warmed for a frame at the start";
    w.Step(2);
    EXPECT_FALSE(bed->activeSelf());

    engine::Scene* s = w.e->scenes().activeScene();
    SceneObject* a = s->CreateObject("EnemyA");
    SceneObject* b = s->CreateObject("EnemyB");
    SceneObject* c = s->CreateObject("EnemyC");
    amb->AddObjectHasBGM(a);
    amb->AddObjectHasBGM(a);
    amb->AddObjectHasBGM(b);
    amb->AddObjectHasBGM(c);
    // Four calls were made, two of them with the same enemy, so three entries remain.
    EXPECT_EQ(amb->objectsHasBGMCount(), 3) << "no duplicates";
    w.Step(1);
    EXPECT_TRUE(bed->activeSelf());

    // The enemies leave in three different ways: one is removed by call, one is parked with a new
    // life serial, and one is destroyed. The sound must last until the third is gone.
    amb->RemoveObjectHasBGM(a);
    b->BumpLifeSerial();  // parked by the pool, whatever kind it is
    b->SetActive(false);
    w.Step(1);
    EXPECT_TRUE(bed->activeSelf());
    engine::Destroy(c);  // destroyed outright
    // The count falls to zero without a remove call for b or c, so the group itself has to drop
    // entries whose object is parked or destroyed.
    w.Step(2);
    EXPECT_EQ(amb->objectsHasBGMCount(), 0);
    EXPECT_FALSE(bed->activeSelf());

    amb->AddObjectHasBGM(a);
    // The list is emptied before a frame has run, so the enemy just added must not start the
    // sound.
    amb->ClearObjectsHasBGM();
    w.Step(1);
    EXPECT_FALSE(bed->activeSelf());
}

TEST(BattleSound, ABattleSceneGetsItsTwoTracksAndBothBeds) {
    SoundWorld w;
    ASSERT_TRUE(w.MakeDataManager());
    SoundManager* sm = w.MakeSoundManager();
    auto s = NewScene();
    // The sound objects are built into the scene before it goes live, as in the other tests, so
    // both groups start with their fields filled.
    SoundManagement::BattleSound b = SoundManagement::BuildBattleSound(*s, "BGM_Battle_Roof");
    GoLive(w, std::move(s));
    ASSERT_EQ(Sound_BGM::Instance(), b.music);
    ASSERT_EQ(Sound_Scene::Instance(), b.ambience);
    EXPECT_EQ(b.music->PlayingIndex(), -1) << "silent until the battle flow asks";
    w.Step(2);
    EXPECT_FALSE(b.ambience->objectBGM->activeSelf());
    EXPECT_FALSE(b.ambience->nightBGM->activeSelf());

    // Track 1 is the one named in the call to BuildBattleSound.
    b.music->PlayTargetBGM(1);
    EXPECT_EQ(w.recorder().LastRecord()->clip, engine::AudioClips::Get("AudioClip/BGM_Battle_Roof"));
    // Music takes the first number and ambience the second; both ambience sources are checked
    // because each bed has its own.
    sm->SetVolume({0.3f, 0.7f, 1});
    EXPECT_FLOAT_EQ(b.music->audioSources[1]->volume, 0.3f);
    EXPECT_FLOAT_EQ(b.ambience->audioSources[0]->volume, 0.7f);
    EXPECT_FLOAT_EQ(b.ambience->audioSources[1]->volume, 0.7f);
}
