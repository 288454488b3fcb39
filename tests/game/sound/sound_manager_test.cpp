/*
 * Checks how the sound manager limits, delays and randomises its cues, using a silent backend that
 * records plays. Each test gets a new engine and manager, requests cues, steps frames and compares
 * two views: the plays recorded per clip and the manager's own CurrentPlays counters. The two can
 * differ, since a delayed cue is counted at the request but recorded only when it starts, and a
 * counter falls again as game time passes the clip's length.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/sound/sound_manager.h"
#include "tests/game/sound/sound_test_support.h"

using soundtest::SoundWorld;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sm = w.MakeSoundManager();
        ASSERT_NE(sm, nullptr);
        ASSERT_EQ(SoundManager::Instance(), sm);
        // Whatever was recorded while the manager was made is dropped, so totals such as
        // totalPlays() start from zero in each test.
        w.recorder().ClearRecords();
    }
    size_t Plays(const engine::AudioClip* c) { return w.recorder().CountOf(c); }

    SoundWorld w;
    SoundManager* sm = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, CreationFillsEverySlotAndSurvivesSceneChanges) {
    for (const engine::AudioClip* c :
         {sm->buttonClick, sm->pageTurning, sm->attack_Character3_3, sm->bulletHit_2,
          sm->attack_Character19_4, sm->collectZiShu, sm->prop_BSJ, sm->explosin_BB})
        EXPECT_NE(c, nullptr);
    ASSERT_NE(SoundManager::audioSrc(), nullptr);
    EXPECT_EQ(sm->gameObject().scene(), w.e->scenes().persistentScene());

    w.e->scenes().Register("Other", [](engine::Scene&) { return true; });
    w.e->scenes().LoadScene("Other");
    w.Step(2);
    EXPECT_EQ(SoundManager::Instance(), sm);
}

TEST_F(SoundManagerTest, ALaterCopyRemovesItselfAndTheFirstStays) {
    SoundManager* second = w.MakeSoundManager();
    EXPECT_TRUE(second->isDuplicate());
    w.Step(1);
    EXPECT_EQ(SoundManager::Instance(), sm);
}

TEST_F(SoundManagerTest, PlainCuesOverlapFreely) {
    for (int i = 0; i < 8; ++i)
        sm->ButtonClickClip();
    EXPECT_EQ(Plays(sm->buttonClick), 8u);
}

TEST_F(SoundManagerTest, SixLimitedRequestsWithinOneClipPlayFiveAndOneMoreAfterTheFirstEnds) {
    const engine::AudioClip* clip = sm->attack_Enemy;
    ASSERT_NE(clip, nullptr);
    const double length = clip->length();
    // A third of the clip in 60 Hz frames, rounded down but at least one: a 0.5 s clip gives 10
    // frames. The first play thus ends well before those that follow, which leaves a span where
    // exactly one slot is free.
    const int gap = std::max(1, static_cast<int>(length * 60 / 3));
    const double t0 = engine::Time::time();
    sm->Attack_EnemyClip();  // the first, alone
    w.Step(gap);             // still sounding: five more
    for (int i = 0; i < 5; ++i)
        sm->Attack_EnemyClip();
    EXPECT_EQ(Plays(clip), 5u) << "the sixth is dropped, not queued";
    EXPECT_EQ(sm->attack_Enemy_CurrentPlays, 5);

    // The first ends before the others.
    while (engine::Time::time() < t0 + length + 1e-4)
        w.Step(1);
    // Guards the next check: the later plays, started gap frames after t0, must still be sounding,
    // or the count would be below 4.
    ASSERT_LT(engine::Time::time(), t0 + gap / 60.0 + length);
    EXPECT_EQ(sm->attack_Enemy_CurrentPlays, 4);
    sm->Attack_EnemyClip();
    EXPECT_EQ(Plays(clip), 6u);
    w.StepSeconds(static_cast<float>(length) + 0.05f);
    EXPECT_EQ(sm->attack_Enemy_CurrentPlays, 0);
}

TEST_F(SoundManagerTest, LimitedAndDelayedCountsAtTheRequestAndPlaysEveryPendingDelay) {
    const engine::AudioClip* clip = sm->attack_Character2;
    ASSERT_NE(clip, nullptr);
    // Two of the seven are refused at once, because requests that are still waiting already hold
    // slots.
    for (int i = 0; i < 7; ++i)
        sm->Attack_Character2Clip();
    EXPECT_EQ(sm->attack_Character2_CurrentPlays, 5) << "a burst is capped before anything has started";
    EXPECT_EQ(Plays(clip), 0u);
    w.StepSeconds(sm->maxDelayTime + 0.02f);
    EXPECT_EQ(Plays(clip), 5u) << "five pending calls of one name all ran";
    w.StepSeconds(clip->length() + 0.02f);
    EXPECT_EQ(sm->attack_Character2_CurrentPlays, 0) << "each play ended, so the cue is not left muted";
}

TEST_F(SoundManagerTest, DelayedCuesWaitBetweenTheBounds) {
    sm->Attack_Character1Clip();
    EXPECT_EQ(Plays(sm->attack_Character1), 0u);
    const double asked = engine::Time::time();
    // Stepping frame by frame finds the start to within one frame; the cap of 20 frames, a third
    // of a second, ends the loop if nothing plays.
    for (int f = 0; f < 20 && Plays(sm->attack_Character1) == 0; ++f)
        w.Step(1);
    ASSERT_EQ(Plays(sm->attack_Character1), 1u);
    const double waited = w.recorder().LastRecord()->time - asked;
    EXPECT_GE(waited, sm->minDelayTime - 1e-4);
    // A play starts on a frame, so it may come up to 1/60 s after its delay runs out.
    EXPECT_LE(waited, sm->maxDelayTime + 1.f / 60 + 1e-4);
}

TEST_F(SoundManagerTest, AnEmptySlotNeitherPlaysNorCounts) {
    SoundManager& m = *sm;
    m.collectMoney = nullptr;
    m.attack_Character4 = nullptr;
    m.JS_Hit_1 = m.JS_Hit_2 = nullptr;
    for (int i = 0; i < 6; ++i) {
        m.CollectMoneyClip();       // limited
        m.Attack_Character4Clip();  // limited and delayed
        m.JSHitClip();              // limited with a random clip
    }
    EXPECT_EQ(m.collectMoney_CurrentPlays, 0);
    EXPECT_EQ(m.attack_Character4_CurrentPlays, 0);
    EXPECT_EQ(m.JS_Hit_CurrentPlays, 0);
    // A delayed play would show up only after some frames, so the total is checked after a wait.
    w.StepSeconds(0.2f);
    EXPECT_EQ(w.recorder().totalPlays(), 0u);
}

TEST_F(SoundManagerTest, RandomClipCuesCountTheClipTheyPlayed) {
    for (int i = 0; i < 5; ++i)
        sm->BulletHitClip();
    // Which of the two clips is picked is random, so only their sum is fixed.
    EXPECT_EQ(Plays(sm->bulletHit_1) + Plays(sm->bulletHit_2), 5u);
    EXPECT_EQ(sm->bulletHit_CurrentPlays, 5);
    sm->BulletHitClip();
    EXPECT_EQ(Plays(sm->bulletHit_1) + Plays(sm->bulletHit_2), 5u);

    // With one slot left, every play is that clip and ends after its length.
    sm->bulletHit_1 = nullptr;
    // bulletHit_1 can no longer give its length, so the wait is at least 0.5 s, and the assert
    // confirms that its counts have ended too.
    w.StepSeconds(std::max(sm->bulletHit_2->length(), 0.5f) + 0.1f);
    ASSERT_EQ(sm->bulletHit_CurrentPlays, 0);
    sm->BulletHitClip();
    EXPECT_EQ(sm->bulletHit_CurrentPlays, 1);
    w.StepSeconds(sm->bulletHit_2->length() + 0.02f);
    EXPECT_EQ(sm->bulletHit_CurrentPlays, 0);
}

TEST_F(SoundManagerTest, WhilePausedTheLimitsFreezeButPlainCuesStillPlay) {
    for (int i = 0; i < 5; ++i)
        sm->CollectZiShuClip();
    ASSERT_EQ(sm->collectZiShu_CurrentPlays, 5);
    engine::Time::SetTimeScale(0);
    // Frames are counted here because game time stands still at scale 0, where StepSeconds would
    // run on to its guard.
    w.Step(120);
    EXPECT_EQ(sm->collectZiShu_CurrentPlays, 5) << "counted plays end on game time";
    sm->CollectZiShuClip();
    EXPECT_EQ(Plays(sm->collectZiShu), 5u);
    sm->ButtonClickClip();
    EXPECT_EQ(Plays(sm->buttonClick), 1u);

    engine::Time::SetTimeScale(1);
    w.StepSeconds(sm->collectZiShu->length() + 0.02f);
    EXPECT_EQ(sm->collectZiShu_CurrentPlays, 0);
}

TEST_F(SoundManagerTest, EveryCueOperationIsReachableByName) {
    // Op::Count marks the end, so an operation added before it is covered without touching this
    // test.
    for (int i = 0; i < static_cast<int>(SoundManager::Op::Count); ++i) {
        const char* name = SoundManager::OpName(static_cast<SoundManager::Op>(i));
        EXPECT_NE(sm->type().FindMethod(name), nullptr) << name;
    }
    EXPECT_NE(sm->type().FindField("attack_Character17_1MaxPlays"), nullptr);
    EXPECT_NE(sm->type().FindField("attack_Enemy_CurrentPlays"), nullptr);
}

TEST_F(SoundManagerTest, TheCueSourceTakesTheEffectsVolume) {
    sm->SetVolume({0.3f, 0.6f, 0.45f});  // no data manager: applied for this run
    sm->ButtonClickClip();
    EXPECT_FLOAT_EQ(SoundManager::audioSrc()->volume, 0.45f);
    EXPECT_FLOAT_EQ(w.recorder().LastRecord()->volume, 0.45f);
}
