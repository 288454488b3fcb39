/*
 * Checks the attack cycle that row shooters share, using ZZ and JK: waiting while an enemy is in
 * view, starting an attack, releasing once and ending it. Frames are 1/60 s, so the interval of 2
 * s is 120 steps, and the step counts are chosen to fall just before or after such a limit. Most
 * tests call OnAttackState by hand in place of an animation's hit frame; the last one leaves it to
 * the attack's own clock.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/battle/object_pool.h"
#include "game/characters/character_jk.h"
#include "game/characters/character_zz.h"
#include "game/projectiles/bullet_of_jk_0.h"
#include "tests/game/shooters/shooter_fixture.h"

using namespace engine;
using CharacterManagement::RowShooter;
using shootertest::ShotProbe;
using shootertest::World;

namespace {

struct Row {
    const char* tmpl;
    int skill;
    std::array<int, 4> perAttack;  // launches of each probe kind per attack
};

class ShooterTable : public ::testing::TestWithParam<Row> {};

// The first attack is due at 120 frames: 118 have run at the first check and 121 at the second.
// The next is due about 120 frames after that, so there is still one attack at frame 239 and there
// are two by frame 243.
TEST_P(ShooterTable, FiresItsShotOnceAnEnemyStayedOneIntervalAndStopsWhenTheRowIsClear) {
    const Row r = GetParam();
    World w;
    SceneObject* foe = w.Foe({12, 0, 0});
    auto* s = w.Shooter(r.tmpl, {0, 0, 0}, r.skill)->GetComponent<RowShooter>();
    w.Step(1);
    w.Step(117);  // just short of 2 s in view
    EXPECT_EQ(s->attacksStarted(), 0);
    w.Step(3);
    EXPECT_EQ(s->attacksStarted(), 1);
    EXPECT_TRUE(s->isAttacking());
    s->OnAttackState();
    s->OnAttackState();  // a second hit-frame call of the same attack releases nothing
    s->OnAttackStateExit();
    EXPECT_FALSE(s->isAttacking());
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(ShotProbe::fired[k], r.perAttack[k]) << "kind " << k;
    w.Step(118);
    EXPECT_EQ(s->attacksStarted(), 1);
    w.Step(4);
    EXPECT_EQ(s->attacksStarted(), 2) << "one every further interval";
    foe->SetActive(false);
    // Five seconds would hold two more intervals if the shooter still fired at an empty row.
    w.Step(300);
    EXPECT_EQ(s->attacksStarted(), 2) << "a clear row draws no fire";
}

// ZZ in variant 2 starts its attacks like the others but launches none of the four kinds, while
// both JK variants here launch kind 3.
INSTANTIATE_TEST_SUITE_P(Table, ShooterTable,
                         ::testing::Values(Row{"T_ZZ", 0, {1, 0, 0, 0}}, Row{"T_ZZ", 2, {0, 0, 0, 0}},
                                           Row{"T_JK", 0, {0, 0, 0, 1}}, Row{"T_JK", 2, {0, 0, 0, 1}}));

TEST(Shooter, AnEnemyThatLeavesBeforeTheIntervalNeverDrawsFire) {
    World w;
    SceneObject* foe = w.Foe({12, 0, 0});
    auto* s = w.Shooter("T_ZZ", {0, 0, 0}, 0)->GetComponent<RowShooter>();
    w.Step(1 + 114);  // 1.9 s
    foe->SetActive(false);
    w.Step(2);
    foe->SetActive(true);
    // Two waits of 1.9 s add up to 3.8 s, well past the interval, so a timer that merely paused
    // would have fired by now.
    w.Step(114);
    EXPECT_EQ(s->attacksStarted(), 0) << "losing the target restarts the wait";
}

TEST(Shooter, TheTimerStopsWhilePausedAndAnEndedBattleFiresNothing) {
    World w;
    w.Foe({12, 0, 0});
    auto* s = w.Shooter("T_ZZ", {0, 0, 0}, 0)->GetComponent<RowShooter>();
    Time::SetTimeScale(0);
    // Ten seconds' worth of frames at time scale 0 must not move the timer at all.
    w.Step(600);
    EXPECT_EQ(s->attacksStarted(), 0);
    Time::SetTimeScale(2);
    // At double speed 61 frames count as about 2.03 s, just past the interval.
    w.Step(61);
    EXPECT_EQ(s->attacksStarted(), 1) << "double speed halves the wait";
    Time::SetTimeScale(1);
    s->TransitionToDisable();
    w.Step(1);
    EXPECT_FALSE(s->isAttacking());
    s->OnAttackState();
    EXPECT_EQ(ShotProbe::fired[0], 0) << "a release under way when the battle ends fires nothing";
}

TEST(Shooter, ZZSkillOneFiresTheStrongSeedAboutFourTimesInTen) {
    World w;
    w.Foe({12, 0, 0});
    auto* s = w.Shooter("T_ZZ", {0, 0, 0}, 1)->GetComponent<RowShooter>();
    w.Step(1);
    // Each pass forces one attack and one release, so the two kinds must add up to exactly 400.
    for (int i = 0; i < 400; ++i) {
        s->attackTimer = 0.001f;
        w.Step(1);
        s->OnAttackState();
    }
    const int strong = ShotProbe::fired[2], plain = ShotProbe::fired[1];
    EXPECT_EQ(strong + plain, 400);
    // The standard deviation for 400 draws at 0.4 is about 0.025, so 0.07 allows nearly three of
    // them, and the fixed seed keeps the result the same on every run.
    EXPECT_NEAR(strong / 400.0, 0.4, 0.07);
}

TEST(Shooter, JKSkillOneShowsItsFogAndAPooledReuseHidesIt) {
    World w;
    w.Foe({12, 0, 0});
    SceneObject* o = w.Shooter("T_JK", {0, 0, 0}, 1);
    auto* jk = o->GetComponent<CharacterManagement::Character_JK>();
    w.Step(200);
    EXPECT_TRUE(jk->fogArea.Get()->activeSelf());
    EXPECT_EQ(jk->attacksStarted(), 0) << "the fog variant never attacks";
    jk->DestroyCharacter();
    w.Step(1);
    SceneObject* again = w.Shooter("T_JK", {0, 0, 0}, 0);
    // The checks below go through the old jk pointer, so they mean something only if the pool
    // handed back the same object.
    ASSERT_EQ(again, o);
    EXPECT_FALSE(jk->fogArea.Get()->activeSelf());
    // The fog is checked again after a frame, in case the first update of the reused object
    // switches it back on.
    w.Step(1);
    EXPECT_FALSE(jk->fogArea.Get()->activeSelf());
}

TEST(Shooter, JKShotPiercesFiveAndEndsOnTheSixthHittingEachOnce) {
    World w;
    std::vector<SceneObject*> foes;
    // Seven foes stand at x = 4, 6 and so on up to 16, at the height of the shoot point, so the
    // shot meets them one after another.
    for (int i = 0; i < 7; ++i)
        foes.push_back(w.Foe({4.f + 2.f * static_cast<float>(i), 0.3f, 0}));
    auto* s = w.Shooter("T_JK", {0, 0, 0}, 0)->GetComponent<RowShooter>();
    s->attackTimer = 0.001f;
    w.Step(2);
    s->OnAttackState();
    w.Step(90);
    int hitFoes = 0;
    for (SceneObject* f : foes) {
        auto* t = f->GetComponent<shootertest::TestFoe>();
        EXPECT_LE(t->hits, 1);
        if (t->hits) {
            EXPECT_EQ(t->lastDamage, BulletManagement::BulletOfJK_0::bulletDamage);
        }
        hitFoes += t->hits;
    }
    // With at most one hit per foe, a total of 6 means six different foes: five pierced and one
    // that ends the shot. The seventh must be untouched.
    EXPECT_EQ(hitFoes, 6);
    EXPECT_EQ(foes[6]->GetComponent<shootertest::TestFoe>()->hits, 0);
}

}  // namespace

namespace {

TEST(Shooter, WithoutAnAttackAnimationItsClockReleasesOnceAndEndsTheAttack) {
    World w;
    w.Foe({12, 0, 0});
    auto* s = w.Shooter("T_ZZ", {0, 0, 0}, 0)->GetComponent<RowShooter>();
    w.Step(1);
    s->attackTimer = 0.001f;
    w.Step(1);
    ASSERT_TRUE(s->isAttacking());
    // Nothing is out after 14 frames, the shot is out by 16, and the attack is over by 32, so the
    // release lies near a quarter of a second and the end near half a second.
    w.Step(14);
    EXPECT_EQ(ShotProbe::fired[0], 0);
    w.Step(2);
    EXPECT_EQ(ShotProbe::fired[0], 1) << "released at the hit time";
    s->OnAttackState();
    EXPECT_EQ(ShotProbe::fired[0], 1) << "once per attack";
    w.Step(16);
    EXPECT_FALSE(s->isAttacking());
}

}  // namespace
