/*
 * Tests the behaviour defenders share, using the dummy defender on a single cell: setup on
 * placement, reach in fog, state, damage, flashing, and the trip to the pool and back. Place
 * repeats the order of calls that placement uses, then tests call the defender directly and step
 * frames to let timed effects run. The fog rule is installed globally, so SetUp installs a
 * provider driven by g_fog and TearDown takes it out again.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/characters/character_dummy.h"
#include "game/characters/defender_templates.h"
#include "game/characters/fog_source.h"

using namespace engine;
using CharacterManagement::Character;
using CharacterManagement::Character_Dummy;
using CharacterManagement::CharacterState;

namespace {

// Lives outside the fixture so that the plain function FogProvider can read it; SetUp clears it so
// that fog from one test does not reach the next.
bool g_fog = false;
bool FogProvider(const Scene*) {
    return g_fog;
}

struct DefenderFixture : ::testing::Test {
    Engine e;
    ObjectPool* pool = nullptr;
    CellManager* cell = nullptr;

    void SetUp() override {
        g_fog = false;
        fogsource::Install(&FogProvider);
        pool = CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        defendertemplates::Ensure();
        SceneObject* c = CreateObject("Cell");
        c->SetLayer(battlelayers::kPlaceCell);
        c->transform().SetPosition({6, 0, 0});
        c->AddComponent<BoxCollider2D>()->size = {3, 3};
        cell = c->AddComponent<CellManager>();
        cell->cell_X = 4;
        // Column 4 gives a reach of 2 + 3 * 4 = 14. It is set apart from the cell's position,
        // which plays no part in that sum.
        cell->dsIndex = 1;
        cell->displayLayerIndex = 7;
    }
    void TearDown() override { fogsource::Install(nullptr); }

    // The placement code's calling order, as the card bar uses it.
    Character_Dummy* Place() {
        SceneObject* o = pool->GetObject(defendertemplates::kDummy);
        // The object is off while it changes parent, so when it becomes active it is already in
        // its cell. Level, reach, order and skill are set after that, so activation cannot
        // overwrite them.
        o->SetActive(false);
        o->transform().SetParent(&cell->transform(), false);
        o->transform().SetLocalPosition({0, 0, 0});
        o->SetActive(true);
        auto* d = o->GetComponent<Character_Dummy>();
        d->SetDSIndex(cell->DSIndex());
        d->SetRayLength(3.f * static_cast<float>(cell->Cell_X()));
        d->SetSortingOrder(cell->LayerIndex());
        d->SetIndex(1, 2, 101);
        return d;
    }
};

TEST_F(DefenderFixture, PlacementSetsReachLevelOrderAndSkill) {
    Character_Dummy* d = Place();
    e.Step(1);
    EXPECT_FLOAT_EQ(d->rayLength, 14) << "2 + 3 x Cell_X 4";
    EXPECT_EQ(d->DSIndex(), 1);
    EXPECT_EQ(d->SortingOrderIndex(), 7);
    EXPECT_EQ(d->GetComponent<SpriteRenderer>()->sortingOrder, 7);
    EXPECT_EQ(d->SkillIndex(), 1);
    EXPECT_EQ(d->SkillNum(), 2);
    EXPECT_EQ(d->CardID(), 101);
    EXPECT_TRUE(cell->GetIsUsedOrNot());
}

TEST_F(DefenderFixture, FogShortensTheReachUnlessExempt) {
    Character_Dummy* d = Place();
    // Turned on after placement, and the reach still falls from 14 to 8 within a frame: fog is
    // asked about while the defender stands, not just when it is placed.
    g_fog = true;
    e.Step(1);
    EXPECT_FLOAT_EQ(d->rayLength, 8);
    d->SetIsIgnoreSYZD(true);
    e.Step(1);
    EXPECT_FLOAT_EQ(d->rayLength, 14);
}

TEST_F(DefenderFixture, TheFogRuleAsksAboutTheDefendersOwnScene) {
    const Scene* asked = nullptr;
    // A static can be used in the lambda without a capture, which keeps it convertible to a plain
    // function pointer. It points at a local, and TearDown removes the provider once the test body
    // is done.
    static const Scene** where = nullptr;
    where = &asked;
    fogsource::Install([](const Scene* s) {
        *where = s;
        return false;
    });
    Character_Dummy* d = Place();
    e.Step(1);
    EXPECT_EQ(asked, d->gameObject().scene());
}

TEST_F(DefenderFixture, ActingAndIdlingFollowTheState) {
    Character_Dummy* d = Place();
    e.Step(3);
    EXPECT_EQ(d->enableFrames, 3);
    // Each frame counts for one state or the other: three enabled, two disabled, then the enabled
    // count goes on from 3 to 4.
    d->TransitionToDisable();
    e.Step(2);
    EXPECT_EQ(d->enableFrames, 3);
    EXPECT_EQ(d->disableFrames, 2);
    d->TransitionToEnable();
    e.Step(1);
    EXPECT_EQ(d->enableFrames, 4);
}

TEST_F(DefenderFixture, AHitFlashesForThreeTenthsOnGameTime) {
    Character_Dummy* d = Place();
    auto* sr = d->GetComponent<SpriteRenderer>();
    EXPECT_FALSE(d->Damage(10));
    EXPECT_EQ(d->currentHP, 290);
    e.Step(1);
    EXPECT_EQ(sr->color.r, d->flashColor.r);
    EXPECT_EQ(sr->color.g, d->flashColor.g);
    e.Step(17);  // 0.3 s minus a frame
    EXPECT_EQ(sr->color.g, d->flashColor.g);
    // The flash still holds 18 frames after the hit and must be gone by 20, which leaves a frame
    // of slack around 0.3 s.
    e.Step(2);
    EXPECT_EQ(sr->color.g, d->normalColor.g);
}

TEST_F(DefenderFixture, AProtectedDefenderFlashesButKeepsItsHitPoints) {
    Character_Dummy* d = Place();
    // 3 is less than the hit of 5, so without protection this would destroy the defender.
    d->currentHP = 3;
    d->SetIsProtectedState(true);
    d->Damage(5);
    e.Step(1);
    EXPECT_EQ(d->currentHP, 3);
    EXPECT_EQ(d->GetComponent<SpriteRenderer>()->color.g, d->flashColor.g);
}

TEST_F(DefenderFixture, DamageEqualToHitPointsDestroysAndFreesTheCell) {
    Character_Dummy* d = Place();
    // Exactly the full 300, the boundary case. No frame is stepped: the defender is parked and the
    // cell free when Damage returns.
    d->Damage(300);
    EXPECT_TRUE(ObjectPool::IsParked(&d->gameObject()));
    EXPECT_FALSE(cell->GetIsUsedOrNot());
}

TEST_F(DefenderFixture, AParkedDefenderIgnoresDamageAndComesBackWhole) {
    // Leaves the defender disabled, protected and damaged before parking it, so that each of these
    // has something to reset when the pool gives the same object back.
    Character_Dummy* d = Place();
    d->TransitionToDisable();
    d->SetIsProtectedState(true);
    d->Damage(10);
    d->DestroyCharacter();
    ASSERT_TRUE(ObjectPool::IsParked(&d->gameObject()));
    EXPECT_FALSE(d->Damage(1000)) << "a parked defender is out of the fight";
    d->DestroyCharacter();  // nothing: already parked
    EXPECT_EQ(pool->ParkedCount(defendertemplates::kDummy), 1);
    Character_Dummy* again = Place();
    EXPECT_EQ(again, d);
    EXPECT_EQ(again->currentHP, 300);
    EXPECT_EQ(again->characterState, CharacterState::Enable);
    EXPECT_FALSE(again->IsProtectedState());
    EXPECT_EQ(again->GetComponent<SpriteRenderer>()->color.g, again->initialColor.g);
    EXPECT_EQ(again->enableFrames, 0);
}

TEST_F(DefenderFixture, DestroyDuringAFlashLeavesNoFlashBehind) {
    Character_Dummy* d = Place();
    d->Damage(10);
    e.Step(1);
    d->DestroyCharacter();
    Character_Dummy* again = Place();
    // 30 frames are 0.5 s, longer than a whole flash, so one carried over would have had time to
    // change the reused defender's colour.
    e.Step(30);
    EXPECT_EQ(again->GetComponent<SpriteRenderer>()->color.g, again->initialColor.g);
}

TEST_F(DefenderFixture, APlainDefenderNeverReplacesAnother) {
    Character_Dummy* d = Place();
    EXPECT_FALSE(d->TryReplaceTargetCharacter(&cell->transform()));
}

TEST_F(DefenderFixture, MovingEndsOnTheTargetRowKeepingItsX) {
    SceneObject* o = pool->GetObject(defendertemplates::kDummy);
    o->transform().SetPosition({0, 0, 0});
    auto* d = o->GetComponent<Character_Dummy>();
    d->MoveToTargetPoint({0.03f, 3});
    // y must land exactly on 3, while x has a tolerance of 0.1. The body must also be
    // non-kinematic once the move is over.
    e.Step(60);
    EXPECT_FLOAT_EQ(o->transform().position().y, 3);
    EXPECT_NEAR(o->transform().position().x, 0.03f, 0.1f);
    EXPECT_FALSE(o->GetComponent<Rigidbody2D>()->isKinematic());
}

}  // namespace
