/*
 * Checks a prop that waits a second, then slows the enemies around it and goes back to the pool.
 * Walkers stand at chosen distances from its cell, and time is stepped to either side of the
 * moment it acts.
 */
#include <gtest/gtest.h>

#include "engine/resources/templates.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/props/prop_ktz.h"
#include "tests/game/props/prop_fixture.h"

using namespace engine;
using PropManagement::Prop_KTZ;

namespace {

using AreaSlow = proptest::PropBoard;

TEST_F(AreaSlow, FreesItsCellAtOnceAndChillsEveryEnemyInRangeASecondLater) {
    // Walkers at rest so that the distances hold: inside, on the edge's far side, and outside.
    Enemy* near = SpawnWalker({8, 0});
    // The walker's box is 1.2 wide, so it reaches from 10.8 to 12. Its near edge is 4.8 from the
    // prop at x = 6, its centre 5.4.
    Enemy* edge = SpawnWalker({11.4f, 0});
    Enemy* far = SpawnWalker({16, 0});
    for (Enemy* en : {near, edge, far})
        en->initialMoveSpeed = en->moveSpeed = 0;
    Prop_KTZ* ktz = PlaceProp<Prop_KTZ>("Prop_KTZ", Cell(2));  // x = 6
    ASSERT_NE(ktz, nullptr);
    EXPECT_EQ(Children(2), 0) << "the cell is free during the wait";
    EXPECT_NE(PlaceDefender(Cell(2)), nullptr) << "so a defender can be placed there";

    Step(0.9f);
    EXPECT_FALSE(near->isInSlowDownState);
    // 0.9 + 0.2 = 1.1 seconds, so the two checks enclose the one second wait.
    Step(0.2f);
    EXPECT_TRUE(near->isInSlowDownState);
    EXPECT_FLOAT_EQ(near->lowSpeed, 0.08f);
    EXPECT_NEAR(near->slowDownState_Duration, 10, 0.2f);
    EXPECT_TRUE(edge->isInSlowDownState) << "its collider reaches into the circle";
    EXPECT_FALSE(far->isInSlowDownState);
    EXPECT_TRUE(ObjectPool::IsParked(&ktz->gameObject()));
    EXPECT_EQ(Children(2), 1) << "the defender stays";

    SceneObject* range = FindObject("Effect_KTZ_Range(Clone)");
    ASSERT_NE(range, nullptr) << "the visible range shows";
    Step(1.1f);
    EXPECT_TRUE(ObjectPool::IsParked(range)) << "and goes back by itself";
}

TEST_F(AreaSlow, RemovedDuringItsWaitItSlowsNobody) {
    Enemy* near = SpawnWalker({8, 0});
    Prop_KTZ* ktz = PlaceProp<Prop_KTZ>("Prop_KTZ", Cell(2));
    ASSERT_NE(ktz, nullptr);
    Step(0.5f);
    ktz->DestroyProp();
    // Ends 1.5 seconds after placing, past the moment the prop would have acted.
    Step(1);
    EXPECT_FALSE(near->isInSlowDownState);
    EXPECT_EQ(pool->ParkedCount("Prop_KTZ"), 1);
}

}  // namespace
