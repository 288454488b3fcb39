/*
 * Checks what sets single shooter variants apart: volleys, splinters, fans, chains, blasts and
 * variants that hold their fire. A test places foes and a shooter in a World, cuts the attack
 * timer so that the next frame starts an attack, and then calls OnAttackState itself to release
 * the shot. Launches are read from ShotProbe::fired by projectile kind, and damage from the
 * TestFoe on each enemy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/battle/object_pool.h"
#include "game/characters/character_bb.h"
#include "game/characters/character_lxs.h"
#include "game/characters/character_row_shooter.h"
#include "game/characters/character_ys.h"
#include "tests/game/shooters/shooter_fixture.h"

using namespace engine;
using CharacterManagement::RowShooter;
using shootertest::ShotProbe;
using shootertest::World;

namespace {

// Gives back a shooter whose attack has begun but released nothing, provided its variant finds a
// target. The first frame runs with the normal timer; then 0.001 s is less than one frame of 1/60
// s, so the second frame uses it up. Callers check attacksStarted() because some variants rightly
// stay idle.
RowShooter* Ready(World& w, const char* tmpl, int skill, Vec3 foeAt = {12, 0, 0}) {
    w.Foe(foeAt);
    auto* s = w.Shooter(tmpl, {0, 0, 0}, skill)->GetComponent<RowShooter>();
    w.Step(1);
    s->attackTimer = 0.001f;
    w.Step(1);
    return s;
}

// One table row: the variant, the probe kind it must launch, and the largest deflection allowed to
// either side.
struct Volley {
    int skill;
    size_t kind;
    float spread;
};
class LxsVolley : public ::testing::TestWithParam<Volley> {};

TEST_P(LxsVolley, FiveNeedlesOneEveryTenthOfASecondWithinTheSpread) {
    const Volley v = GetParam();
    World w;
    // The foe stands at 28, still inside the ray length of 30 that the fixture gives its shooters.
    auto* s = Ready(w, "T_LXS", v.skill, {28, 0, 0});
    auto* lxs = static_cast<CharacterManagement::Character_LXS*>(s);
    ASSERT_EQ(s->attacksStarted(), 1);
    s->OnAttackState();
    EXPECT_EQ(ShotProbe::fired[v.kind], 1) << "the first at once";
    EXPECT_LE(std::fabs(lxs->angel), v.spread);
    for (int i = 2; i <= 5; ++i) {
        // Six frames are a tenth of a second at 60 frames per second, so the count must rise by
        // exactly one each time.
        w.Step(6);
        EXPECT_EQ(ShotProbe::fired[v.kind], i);
        EXPECT_LE(std::fabs(lxs->angel), v.spread);
    }
    // Half a second more would show a sixth needle if the volley did not end at five.
    w.Step(30);
    EXPECT_EQ(ShotProbe::fired[v.kind], 5);
}

INSTANTIATE_TEST_SUITE_P(Table, LxsVolley,
                         ::testing::Values(Volley{0, 4, 8}, Volley{1, 5, 8}, Volley{2, 6, 15}));

TEST(Lxs, AVolleyStopsWhenTheBattleEnds) {
    World w;
    auto* s = Ready(w, "T_LXS", 0, {28, 0, 0});
    s->OnAttackState();
    // Seven frames cover the shot at once and the one at frame 6, but not the third at frame 12,
    // so the count must stay at 2.
    w.Step(7);
    s->TransitionToDisable();
    w.Step(60);
    EXPECT_EQ(ShotProbe::fired[4], 2);
}

TEST(Lxs, ABurstingNeedleSplintersIntoFiveThatSpareItsTarget) {
    World w;
    SceneObject* foe = w.Foe({4, 0.3f, 0});
    auto* s = w.Shooter("T_LXS", {0, 0, 0}, 2)->GetComponent<RowShooter>();
    w.Step(1);
    s->attackTimer = 0.001f;
    w.Step(1);
    s->OnAttackState();
    w.Step(60);
    // The later figures build on this one: five needles make 5 hits, and 5 bursts of 5 splinters
    // make 25.
    ASSERT_EQ(ShotProbe::fired[6], 5);
    auto* t = foe->GetComponent<shootertest::TestFoe>();
    EXPECT_EQ(t->hits, 5) << "splinters never hit the needle's target";
    EXPECT_EQ(ShotProbe::fired[7], 25) << "five splinters per burst, and splinters never burst";
}

TEST(Xc, SkillOneWatchesThreeRowsAndFansThreeShots) {
    World w;
    auto* s = Ready(w, "T_XC", 1, {12, 3, 0});  // the row above
    EXPECT_EQ(s->attacksStarted(), 1);
    s->OnAttackState();
    EXPECT_EQ(ShotProbe::fired[9], 3);
    EXPECT_EQ(ShotProbe::fired[8], 0);
}

TEST(Xc, SkillZeroIgnoresTheNeighbouringRows) {
    World w;
    // The foe's box is 2 high and centred on y = 3, so it spans 2 to 4 and never meets the
    // shooter's own row at 0.
    auto* s = Ready(w, "T_XC", 0, {12, 3, 0});
    w.Step(200);
    EXPECT_EQ(s->attacksStarted(), 0);
}

TEST(Xc, AVariantWithoutAShotFiresNothing) {
    World w;
    // The T_XC template lists two bullets, so index 2 has no entry; the attack still starts but
    // has nothing to launch.
    auto* s = Ready(w, "T_XC", 2);
    ASSERT_EQ(s->attacksStarted(), 1);
    s->OnAttackState();
    for (int k : ShotProbe::fired)
        EXPECT_EQ(k, 0);
}

TEST(Hd, WithoutABoardTheTimerWaitsAndSkillOneUsesTheRow) {
    World w;
    auto* s = Ready(w, "T_HD", 0);
    w.Step(200);
    EXPECT_EQ(s->attacksStarted(), 0);
    // Ready had cut the timer to 0.001 s, so a full interval here means it was set back, not
    // merely frozen.
    EXPECT_FLOAT_EQ(s->attackTimer, s->attackInterval);
    auto* row = w.Shooter("T_HD", {0, 0, 0}, 1)->GetComponent<RowShooter>();
    w.Step(1);
    row->attackTimer = 0.001f;
    w.Step(1);
    row->OnAttackState();
    EXPECT_EQ(ShotProbe::fired[11], 1);
}

}  // namespace

namespace {

TEST(Ys, SkillTwoStrikesTheEnemySeenAndTheChainJumpsOn) {
    World w;
    SceneObject* first = w.Foe({8, 0, 0});
    // This foe is about 3.6 from the first one, inside the chain's range of 5, yet in another row,
    // so a hit on it comes from the chain.
    SceneObject* near = w.Foe({10, 3, 0});
    auto* s = w.Shooter("T_YS", {0, 0, 0}, 2)->GetComponent<CharacterManagement::Character_YS>();
    w.Step(1);
    s->attackTimer = 0.001f;
    w.Step(1);
    s->OnAttackState();
    EXPECT_EQ(first->GetComponent<shootertest::TestFoe>()->lastDamage, 80);
    EXPECT_EQ(first->GetComponent<shootertest::TestFoe>()->hits, 1) << "the chain never hits it again";
    EXPECT_EQ(near->GetComponent<shootertest::TestFoe>()->hits, 1);
    EXPECT_TRUE(s->shootEffect.Get()->activeSelf());
    s->OnAttackStateExitYS();
    EXPECT_FALSE(s->shootEffect.Get()->activeSelf());
    EXPECT_FALSE(s->line.Get()->enabled());
}

TEST(Ys, AStrikeOnATargetThatLeftDealsNothing) {
    World w;
    SceneObject* first = w.Foe({8, 0, 0});
    SceneObject* near = w.Foe({10, 3, 0});
    auto* s = w.Shooter("T_YS", {0, 0, 0}, 2)->GetComponent<CharacterManagement::Character_YS>();
    w.Step(1);
    s->attackTimer = 0.001f;
    w.Step(1);
    // The target goes between the start of the attack and its release, which is the gap the strike
    // has to check for.
    first->SetActive(false);
    s->OnAttackState();
    EXPECT_EQ(first->GetComponent<shootertest::TestFoe>()->hits, 0);
    EXPECT_EQ(near->GetComponent<shootertest::TestFoe>()->hits, 0) << "no chain either";
}

// The foe is 2 away and the fixture's blast circle has a radius of 4. The 1800 damage is set on
// that circle, and the 30 extra frames would reveal a second hit.
TEST(Bb, SkillTwoBlowsUpOnItsFirstFrameOnceAndHitsWhatIsNear) {
    World w;
    SceneObject* foe = w.Foe({2, 0, 0});
    auto* s = w.Shooter("T_BB", {0, 0, 0}, 2)->GetComponent<CharacterManagement::Character_BB>();
    w.Step(3);
    EXPECT_TRUE(s->hasExploded());
    EXPECT_EQ(s->attacksStarted(), 0) << "it never searches";
    w.Step(30);
    EXPECT_EQ(foe->GetComponent<shootertest::TestFoe>()->hits, 1);
    EXPECT_EQ(foe->GetComponent<shootertest::TestFoe>()->lastDamage, 1800);
}

}  // namespace
