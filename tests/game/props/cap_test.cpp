/*
 * Checks a cap that shares a cell with a defender: alone it is a target, worn it hides its
 * collider and marks the wearer. The cap reacts to its cell from frame to frame, so the tests
 * advance one frame after a change before looking. Removal by the player, death by damage and
 * repeated destruction must all leave a single parked cap.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/cards/delete_button.h"
#include "game/characters/character_dummy.h"
#include "game/props/prop_mx.h"
#include "game/props/prop_mx_character.h"
#include "game/ui/marker_components.h"
#include "tests/game/props/prop_fixture.h"

using namespace engine;
using CardManagement::DeleteButton;
using CharacterManagement::Character_Dummy;
using PropManagement::Prop_MX;

namespace {

struct Cap : proptest::PropBoard {
    Prop_MX* PlaceCap(int cell) { return PlaceProp<Prop_MX>("Prop_MX", Cell(cell)); }
    // Counts a puff whether it is still showing or already back in the pool, so the result does
    // not depend on when it is asked.
    int Puffs() const {
        return pool->ParkedCount("Effect_MX_Destroy") + (FindObject("Effect_MX_Destroy(Clone)") ? 1 : 0);
    }
    static bool Marked(const CharacterManagement::Character* c) { return HasMark<MY_DLSH>(c->gameObject()); }
};

TEST_F(Cap, TheCapTurnsItsColliderOffWhileWornAndMarksEachNewWearer) {
    Prop_MX* cap = PlaceCap(2);
    ASSERT_NE(cap, nullptr);
    Frames(1);
    EXPECT_TRUE(cap->coll->enabled()) << "alone: enemies strike the cap";
    EXPECT_FALSE(cap->isWorked);

    Character_Dummy* a = PlaceDefender(Cell(2));
    ASSERT_NE(a, nullptr);
    Frames(1);
    EXPECT_TRUE(cap->isWorked);
    EXPECT_FALSE(cap->coll->enabled()) << "enemies see only the defender";
    EXPECT_TRUE(Marked(a));
    EXPECT_GT(cap->transform().localPosition().y, 1) << "worn on the head";

    // With both in the cell, the defender is removed first and the cap stays.
    EXPECT_TRUE(DeleteButton::RemoveOccupant(Cell(2).transform()));
    Frames(1);
    EXPECT_TRUE(cap->coll->enabled()) << "alone again";
    EXPECT_FALSE(cap->isWorked);
    EXPECT_FALSE(Marked(a)) << "the parked defender gave the marker back";
    EXPECT_FLOAT_EQ(cap->transform().localPosition().y, 0);

    Character_Dummy* b = PlaceDefender(Cell(2));
    // Marking has to work again on a defender that wore the cap before, so the test depends on the
    // pool returning the same one.
    ASSERT_EQ(b, a) << "the same defender from the pool";
    Frames(1);
    EXPECT_TRUE(Marked(b));
    EXPECT_EQ(cap->protectObject.Get(), &b->gameObject());
    EXPECT_EQ(Puffs(), 0);
}

TEST_F(Cap, RemovedAloneTheCapPuffsOnceAndComesBackAsNew) {
    Prop_MX* cap = PlaceCap(1);
    Frames(1);
    // Now the cap is the only occupant, so the same call takes the cap.
    EXPECT_TRUE(DeleteButton::RemoveOccupant(Cell(1).transform()));
    EXPECT_TRUE(ObjectPool::IsParked(&cap->gameObject()));
    EXPECT_EQ(Puffs(), 1);
    Step(0.35f);
    EXPECT_EQ(pool->ParkedCount("Effect_MX_Destroy"), 1) << "the puff returned by itself";

    Prop_MX* again = PlaceCap(3);
    ASSERT_EQ(again, cap);
    EXPECT_TRUE(again->coll->enabled());
    EXPECT_EQ(again->body()->currentHP, again->body()->HP);
}

TEST_F(Cap, StruckDownTheCapGoesWithItsBodyAndReleasesItsWearer) {
    Prop_MX* cap = PlaceCap(4);
    Character_Dummy* a = PlaceDefender(Cell(4));
    Frames(1);
    ASSERT_TRUE(Marked(a));
    // An electric blast reaches the cap's body even while it is worn.
    cap->body()->Damage(cap->body()->HP);
    EXPECT_TRUE(ObjectPool::IsParked(&cap->gameObject()));
    Frames(1);
    EXPECT_FALSE(Marked(a));
    EXPECT_EQ(Puffs(), 1);
    // Both ways of destroying the cap are called again on the parked object. Neither may park it
    // twice or add a puff, and the defender keeps the cell.
    cap->body()->DestroyCharacter();
    cap->DestroyProp();
    EXPECT_EQ(pool->ParkedCount("Prop_MX"), 1) << "parked once";
    EXPECT_EQ(Puffs(), 1);
    EXPECT_EQ(Children(4), 1);
}

TEST_F(Cap, DeletingTheWearerKeepsTheCap) {
    // Here the defender is placed first and the cap second, the reverse of the other tests, and
    // the wearer is still the one removed.
    Character_Dummy* a = PlaceDefender(Cell(0));
    Prop_MX* cap = PlaceCap(0);
    Frames(1);
    EXPECT_TRUE(DeleteButton::RemoveOccupant(Cell(0).transform()));
    EXPECT_TRUE(ObjectPool::IsParked(&a->gameObject()));
    EXPECT_TRUE(OnField(cap->gameObject()));
    EXPECT_EQ(Children(0), 1);
}

}  // namespace
