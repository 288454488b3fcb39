/*
 * Checks the rod that draws lightning: its entry in the shared list of placed rods, the point
 * where a strike lands, and the charge a strike gives to a generator row. The list is static and
 * changes as rods are placed and destroyed, while charging goes through the PowerManager instance
 * if there is one.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/economy/power_manager.h"
#include "game/props/prop_blz.h"
#include "tests/game/props/prop_fixture.h"

using namespace engine;
using PropManagement::Prop_BLZ;

namespace {

struct Rod : proptest::PropBoard {
    PowerManager* power = nullptr;
    // Three generator rows without generator objects, all full.
    void MakePower() {
        SceneObject* o = CreateObject("PowerManager");
        // Kept inactive while the rows are added, so that the manager finds all three when it is
        // switched on.
        o->SetActive(false);
        power = o->AddComponent<PowerManager>();
        for (int i = 0; i < 3; ++i)
            power->DJs.emplace_back(CreateObject("Row"));
        o->SetActive(true);
        ASSERT_EQ(power->generatorCount(), 3);
    }
};

TEST_F(Rod, ARodIsListedForTheStormWhilePlacedAndStrikesAtItsTip) {
    Prop_BLZ* rod = PlaceProp<Prop_BLZ>("Prop_BLZ", Cell(2));
    ASSERT_NE(rod, nullptr);
    ASSERT_EQ(Prop_BLZ::PlacedRods().size(), 1u);
    EXPECT_EQ(Prop_BLZ::PlacedRods()[0].Get(), rod);
    const Vec3 tip = rod->GetLinkPoint();
    EXPECT_FLOAT_EQ(tip.x, 6);
    EXPECT_FLOAT_EQ(tip.y, 2.75f);
    Step(5);
    EXPECT_EQ(Children(2), 1) << "it stays until removed";

    Prop_BLZ* second = PlaceProp<Prop_BLZ>("Prop_BLZ", Cell(3));
    EXPECT_EQ(Prop_BLZ::PlacedRods().size(), 2u);
    rod->DestroyProp();
    ASSERT_EQ(Prop_BLZ::PlacedRods().size(), 1u);
    EXPECT_EQ(Prop_BLZ::PlacedRods()[0].Get(), second);
    // Parked by another route, without its reset: the storm finds nothing there.
    pool->PushObject(&second->gameObject());
    ASSERT_EQ(Prop_BLZ::PlacedRods().size(), 1u);
    EXPECT_EQ(Prop_BLZ::PlacedRods()[0].Get(), nullptr);
}

TEST_F(Rod, AStrikeChargesOneGeneratorThatIsNotFull) {
    MakePower();
    Prop_BLZ* rod = PlaceProp<Prop_BLZ>("Prop_BLZ", Cell(1));
    rod->ChargeDJs();
    EXPECT_EQ(power->GetTotalPower(), 300) << "all full: nothing to charge";
    // Row 1 is now the only one below full, so the strike has a single possible target and the
    // result does not depend on how a row is picked.
    power->UpdateElectricViews(1, 30, false);
    rod->ChargeDJs();
    EXPECT_EQ(power->currentPower()[1], 75);
    EXPECT_EQ(power->currentPower()[0], 100);
    EXPECT_EQ(power->currentPower()[2], 100);
    for (int i = 0; i < 10; ++i)
        rod->ChargeDJs();
    EXPECT_EQ(power->currentPower()[1], 100) << "never above full";
}

TEST_F(Rod, WithoutAGeneratorManagerAStrikeDoesNothing) {
    Prop_BLZ* rod = PlaceProp<Prop_BLZ>("Prop_BLZ", Cell(1));
    // Confirms the precondition, as MakePower was not called here.
    ASSERT_EQ(PowerManager::Instance(), nullptr);
    rod->ChargeDJs();
    EXPECT_TRUE(OnField(rod->gameObject()));
}

}  // namespace
