/*
 * Checks a lifter that arms itself as a dial runs down, seizes the first walker to reach it and
 * carries it up to be destroyed. The tests follow its states in order, from arming through flight
 * to the pool, and break into the flight to see who owns the rider at that point. Seize leads to
 * the flight directly, and PlaceLifter must come before it, because it uses the placed lifter.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/props/prop_khzy.h"
#include "tests/game/props/prop_fixture.h"

using namespace engine;
using PropManagement::Prop_KHZY;

namespace {

struct Lifter : proptest::PropBoard {
    Prop_KHZY* lifter = nullptr;
    // The time scale is global, so a test that changed or paused it would otherwise pass its
    // setting on to the next.
    void TearDown() override { Time::SetTimeScale(1); }
    void PlaceLifter() {
        lifter = PlaceProp<Prop_KHZY>("Prop_KHZY", Cell(1));  // x = 3
        ASSERT_NE(lifter, nullptr);
    }
    SceneObject& Dial() const { return lifter->hand->transform().parent()->gameObject(); }
    Transform& Seat() const { return lifter->point->transform(); }
    // A walker that reaches the armed lifter within a second.
    Enemy* Seize() {
        // Skips the dial, so tests of the flight need not wait for the arming.
        lifter->EnableImmediately();
        Enemy* en = SpawnWalker({4.8f, 0});
        // Stops at the frame of the seizure, so callers can count the flight time from there. The
        // limit of 90 frames ends the wait if no seizure comes.
        for (int i = 0; i < 90 && !lifter->isFlying(); ++i)
            Frames(1);
        EXPECT_TRUE(lifter->isFlying());
        return en;
    }
};

struct ArmingCase {
    float timeScale;
};
class LifterArming : public Lifter, public ::testing::WithParamInterface<ArmingCase> {};

TEST_P(LifterArming, TheDialRunsDownAtTwentyDegreesASecondOfGameTime) {
    PlaceLifter();
    const float scale = GetParam().timeScale;
    Time::SetTimeScale(scale);
    const float start = lifter->initialHandRotation;
    ASSERT_GT(start, Prop_KHZY::kArmedAngle);
    const float armingGameSeconds = (start - Prop_KHZY::kArmedAngle) / Prop_KHZY::kHandSpeed;
    // A frame advances game time by kFrame * scale, so a higher scale needs fewer frames. A dial
    // with 60 degrees to go at 20 a second takes 3 game seconds, and at scale 2 half as many
    // frames as at scale 1.
    const int frames = static_cast<int>(armingGameSeconds / (kFrame * scale));
    // Three frames short of the end, and the five below go two frames past it. The moment of
    // arming is thus enclosed, with room for the fraction the cast dropped.
    Frames(frames - 3);
    EXPECT_FALSE(lifter->isActive);
    EXPECT_TRUE(Dial().activeSelf());
    // What is left on the dial is the travel of the three frames held back.
    EXPECT_NEAR(lifter->HandAngle(), Prop_KHZY::kArmedAngle + 3 * kFrame * scale * Prop_KHZY::kHandSpeed,
                0.5f);
    Frames(5);
    EXPECT_TRUE(lifter->isActive);
    EXPECT_FALSE(Dial().activeSelf()) << "the dial goes once it has run down";
    EXPECT_FLOAT_EQ(lifter->hand->transform().localEulerZ(), start) << "hand set back for the next use";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, LifterArming, ::testing::Values(ArmingCase{1}, ArmingCase{2}));

TEST_F(Lifter, PausedTheDialStands) {
    PlaceLifter();
    Time::SetTimeScale(0);
    const float a = lifter->HandAngle();
    // Frames still run at scale 0, so the dial must follow game time and not the number of
    // updates.
    Frames(120);
    EXPECT_FLOAT_EQ(lifter->HandAngle(), a);
    EXPECT_FALSE(lifter->isActive);
}

TEST_F(Lifter, AnUnarmedLifterLetsEnemiesPass) {
    PlaceLifter();
    // Starts to the right of the lifter at x = 3 and must end left of x = 2, so it has walked
    // right across it.
    Enemy* en = SpawnWalker({4.5f, 0});
    Step(2);
    EXPECT_FALSE(lifter->isFlying());
    EXPECT_LT(en->transform().position().x, 2);
}

TEST_F(Lifter, TheSeizedEnemyRidesFortyUnitsUpAndIsDestroyedThere) {
    PlaceLifter();
    Enemy* en = Seize();
    EXPECT_EQ(en->transform().parent(), &Seat());
    EXPECT_FALSE(en->collider()->enabled());
    EXPECT_EQ(en->enemyState, EnemyState::RestBehaviour);
    EXPECT_EQ(Children(1), 0) << "the cell is free while it flies";
    EXPECT_FALSE(lifter->shadow->activeSelf());
    EXPECT_TRUE(lifter->effect->activeSelf());
    const float startY = lifter->transform().position().y;

    Step(lifter->duration / 2);
    // The template's curve is t squared: a quarter of the height at half the time.
    EXPECT_NEAR(lifter->transform().position().y - startY, Prop_KHZY::kLiftHeight / 4, 0.8f);
    // The walker is compared with the seat and not with the lifter's origin, since the seat is its
    // parent.
    EXPECT_NEAR(en->transform().position().y, Seat().position().y, 1e-3f) << "it rides along";

    // The extra tenth of a second lets the flight finish despite rounding to whole frames.
    Step(lifter->duration / 2 + 0.1f);
    EXPECT_TRUE(ObjectPool::IsParked(&en->gameObject()));
    EXPECT_TRUE(ObjectPool::IsParked(&lifter->gameObject()));
    EXPECT_EQ(Seat().childCount(), 0);
    EXPECT_TRUE(en->collider()->enabled()) << "the enemy's reset";
}

TEST_F(Lifter, ARiderDestroyedByOthersInFlightIsNotDestroyedAgainAtTheTop) {
    PlaceLifter();
    Enemy* en = Seize();
    Step(1);
    en->DestroyEnemy();
    // The rider has to leave the seat when it is destroyed, or the lifter would still hold it at
    // the top.
    EXPECT_EQ(Seat().childCount(), 0);
    // The pool hands the same walker out again at once, elsewhere on the board.
    Enemy* reused = SpawnWalker({30, 0});
    // Only if the pool returns the same object can a leftover reference in the lifter do harm, so
    // the test requires it.
    ASSERT_EQ(reused, en);
    Step(lifter->duration);
    EXPECT_TRUE(ObjectPool::IsParked(&lifter->gameObject()));
    EXPECT_TRUE(reused->IsOnField()) << "the walker's new life is left alone";
}

TEST_F(Lifter, ResetInFlightTheRiderGoesToThePoolAndTheLifterComesBackAsNew) {
    PlaceLifter();
    Enemy* en = Seize();
    Step(1);
    lifter->DestroyProp();
    // The second call must change nothing: the lifter is parked once, and so is its rider.
    lifter->DestroyProp();
    EXPECT_EQ(pool->ParkedCount("Prop_KHZY"), 1);
    EXPECT_TRUE(ObjectPool::IsParked(&en->gameObject())) << "not left inside the parked lifter";
    EXPECT_EQ(pool->ParkedCount(proptest::kWalker), 1);

    // A different cell is used, and the state checked below must come from the reset, since the
    // last life ended in mid-flight.
    Prop_KHZY* again = PlaceProp<Prop_KHZY>("Prop_KHZY", Cell(3));
    ASSERT_EQ(again, lifter);
    EXPECT_EQ(Seat().childCount(), 0);
    EXPECT_FALSE(again->isActive);
    EXPECT_FALSE(again->isFlying());
    EXPECT_TRUE(Dial().activeSelf());
    EXPECT_TRUE(again->shadow->activeSelf());
    EXPECT_FALSE(again->effect->activeSelf());
    EXPECT_NEAR(again->hand->transform().localEulerZ(), again->initialHandRotation, 0.5f)
        << "the dial starts from the top again";
    EXPECT_NEAR(again->transform().localPosition().y, 0, 1e-5f);
}

}  // namespace
