/*
 * Lets walkers come upon an open trap at x = 3 and follows what happens once it shuts. A walker
 * within reach is stunned; the trap leaves its cell for the walker's position, shows the closed
 * sprite and is gone 9.5 s later, shortly before the walker moves again. An exempt walker passes
 * without setting it off. The reuse test checks that a trap taken from the pool again has lost
 * both the closed look and the old timer.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/props/prop_bsj.h"
#include "tests/game/props/prop_fixture.h"

using namespace engine;
using PropManagement::Prop_BSJ;

namespace {

struct TrapFixture : proptest::PropBoard {
    Prop_BSJ* trap = nullptr;
    void SetUp() override {
        PropBoard::SetUp();
        trap = PlaceProp<Prop_BSJ>("Prop_BSJ", Cell(1));  // at x = 3
        ASSERT_NE(trap, nullptr);
    }
    // Frames until the trap has shut, at most `limit` seconds; the seconds it took.
    float UntilShut(float limit) {
        // Reaching the limit is not a failure here, so the callers assert isWorked afterwards.
        int n = 0;
        while (!trap->isWorked && n * kFrame < limit) {
            Frames(1);
            ++n;
        }
        return static_cast<float>(n) * kFrame;
    }
};

TEST_F(TrapFixture, AnExemptWalkerPassesAndTheNextOneIsStunnedUntilTheTrapHasGone) {
    Enemy* exempt = SpawnWalker({6, 0}, proptest::kExemptWalker);
    Enemy* walker = SpawnWalker({12, 0});
    // The plain walker has 9 units to go at 1.5 units/s, at most 6 s, so the limit of 10 s leaves
    // room.
    UntilShut(10);
    ASSERT_TRUE(trap->isWorked);
    EXPECT_FALSE(exempt->isInRestState);
    EXPECT_LT(exempt->transform().position().x, 3 - Prop_BSJ::kReach) << "walked on over the plate";
    EXPECT_TRUE(walker->isInRestState);
    EXPECT_EQ(Children(1), 0) << "the shut trap has left its cell";
    EXPECT_EQ(trap->GetComponent<SpriteRenderer>()->spriteName(), "Prop_BSJ_closed");
    EXPECT_EQ(trap->GetComponent<SpriteRenderer>()->sortingLayer.value, SortingLayers::kEnemy)
        << "drawn over the foot it holds";
    const float stoppedAt = walker->transform().position().x;
    EXPECT_NEAR(trap->transform().position().x, stoppedAt - Prop_BSJ::kBehindEnemy, 1e-4f);

    // Counted from the shutting, the checks fall at 9.4, 9.6, 9.9 and 10.2 s. The trap goes
    // between the first two and the stun ends between the last two, so the walker stands still a
    // little longer than the trap is there.
    Step(9.4f);
    EXPECT_TRUE(OnField(trap->gameObject()));
    Step(0.2f);
    EXPECT_FALSE(OnField(trap->gameObject())) << "gone 9.5 s after shutting";
    EXPECT_TRUE(ObjectPool::IsParked(&trap->gameObject()));
    Step(0.3f);  // 9.9 s
    EXPECT_TRUE(walker->isInRestState);
    EXPECT_NEAR(walker->transform().position().x, stoppedAt, 1e-3f);
    Step(0.3f);  // 10.2 s
    EXPECT_FALSE(walker->isInRestState);
    Step(0.5f);
    EXPECT_LT(walker->transform().position().x, stoppedAt - 0.3f) << "walking again";
}

TEST_F(TrapFixture, ATrapTakenFromThePoolAgainIsOpenAndForgetsItsOldTimer) {
    SpawnWalker({5, 0});
    UntilShut(3);
    ASSERT_TRUE(trap->isWorked);
    // Removed twice (the player, then something else) while its own timer still runs.
    trap->DestroyProp();
    trap->DestroyProp();
    // An object parked twice could be handed out for two cells at once; a count of 1 shows that
    // the second call added nothing.
    EXPECT_EQ(pool->ParkedCount("Prop_BSJ"), 1);
    Prop_BSJ* again = PlaceProp<Prop_BSJ>("Prop_BSJ", Cell(4));
    ASSERT_EQ(again, trap) << "the pooled trap is reused";
    EXPECT_FALSE(again->isWorked);
    EXPECT_EQ(again->GetComponent<SpriteRenderer>()->spriteName(), "Prop_BSJ");
    EXPECT_EQ(again->GetComponent<SpriteRenderer>()->sortingLayer.value, SortingLayers::kCharacter);
    EXPECT_EQ(again->GetComponent<SpriteRenderer>()->sortingOrder, Cell(4).LayerIndex());
    // The walker is left of cell 4 and heads left, so nothing but a leftover timer could take the
    // trap away in these 11 s.
    Step(11);
    EXPECT_TRUE(OnField(again->gameObject())) << "the old 9.5 s timer ended with the old life";
    EXPECT_EQ(Children(4), 1);
}

TEST_F(TrapFixture, NothingInReachLeavesTheTrapOpenInItsCell) {
    SpawnWalker({40, 0});
    // In 3 s the walker gets from 40 to about 35.5, still far from the trap.
    Step(3);
    EXPECT_FALSE(trap->isWorked);
    EXPECT_EQ(Children(1), 1);
}

}  // namespace
