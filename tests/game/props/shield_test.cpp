/*
 * Checks the shield prop, which covers a defender in its cell, and its body, an NLD that takes
 * damage in its own right. The shield picks up its defender while frames run, so the tests step at
 * least one frame between placing a defender and expecting it to be protected. Damage takes the
 * body from stage 0 to stage 3, with a blink from stage 1 on; at 0 HP the shield is parked and its
 * cover ends. Defenders and shields are reused from the pool, so several tests check that nothing
 * of an earlier life carries over.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/cards/delete_button.h"
#include "game/characters/character_dummy.h"
#include "game/props/nld.h"
#include "game/props/prop_hdfsq.h"
#include "tests/game/props/prop_fixture.h"

using namespace engine;
using CardManagement::DeleteButton;
using CharacterManagement::Character_Dummy;
using PropManagement::NLD;
using PropManagement::Prop_HDFSQ;

namespace {

struct Shield : proptest::PropBoard {
    Prop_HDFSQ* PlaceShield(int cell) { return PlaceProp<Prop_HDFSQ>("Prop_HDFSQ", Cell(cell)); }
    float Alpha(const NLD* b) const { return b->GetComponent<SpriteRenderer>()->color.a; }
};

TEST_F(Shield, ADefenderUnderTheShieldLosesNothingUntilTheShieldBreaks) {
    Character_Dummy* d = PlaceDefender(Cell(1));
    Prop_HDFSQ* s = PlaceShield(1);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(s, nullptr);
    Frames(1);
    EXPECT_TRUE(s->isWorked);
    EXPECT_TRUE(d->IsProtectedState());
    EXPECT_EQ(s->protectObject.Get(), d);
    d->Damage(120);
    EXPECT_EQ(d->currentHP, d->HP);
    NLD* body = s->body();
    // A hit of the full HP breaks the shield within the call: the defender is unprotected before
    // another frame runs, and the same 120 damage now counts in full.
    body->Damage(body->HP);
    EXPECT_TRUE(ObjectPool::IsParked(&s->gameObject()));
    EXPECT_FALSE(d->IsProtectedState());
    d->Damage(120);
    EXPECT_EQ(d->currentHP, d->HP - 120);
}

TEST_F(Shield, AShieldPlacedFirstCoversTheDefenderThatComesLater) {
    Prop_HDFSQ* s = PlaceShield(2);
    // Two frames alone in the cell leave isWorked false, and the defender placed afterwards is
    // still found, so the shield does not give up after its first look.
    Frames(2);
    EXPECT_FALSE(s->isWorked);
    Character_Dummy* d = PlaceDefender(Cell(2));
    ASSERT_NE(d, nullptr);
    Frames(1);
    EXPECT_TRUE(d->IsProtectedState());
}

// The hits fall on the same body one after another, so each expected stage belongs to the damage
// summed up to that point.
struct StageCase {
    int hp;
    std::vector<std::pair<int, int>> hits;  // damage, stage after it
};
class ShieldStages : public Shield, public ::testing::WithParamInterface<StageCase> {};

TEST_P(ShieldStages, StagesFollowTheRoundedQuarters) {
    Prop_HDFSQ* s = PlaceShield(0);
    NLD* b = s->body();
    // Both values are overwritten, so that the quarters come from the case's HP and the body
    // starts whole.
    b->HP = GetParam().hp;
    b->currentHP = b->HP;
    for (auto [damage, stage] : GetParam().hits) {
        SCOPED_TRACE(b->currentHP - damage);
        EXPECT_FALSE(b->Damage(damage)) << "never hurts the attacker back";
        EXPECT_EQ(b->Stage(), stage);
    }
    EXPECT_TRUE(OnField(s->gameObject()));
    // Both cases have 1 HP left here, 100 - 99 and 10 - 9, so the shield still stands and this hit
    // is the one that breaks it.
    b->Damage(b->currentHP);
    EXPECT_TRUE(ObjectPool::IsParked(&s->gameObject())) << "broken at 0";
    // Read on the parked shield: HP and stage are restored on the way into the pool, not when it
    // is next taken out.
    EXPECT_EQ(b->currentHP, b->HP);
    EXPECT_EQ(b->Stage(), 0);
}

// In the second case the hits leave 8, 7, 5, 4, 2 and 1 HP against thresholds of 8, 5 and 2. So 8
// is still stage 0, 5 still stage 1 and 2 still stage 2, and the next point lost moves the stage
// on.
INSTANTIATE_TEST_SUITE_P(Shields, ShieldStages,
                         ::testing::Values(
                             // 75, 50 and 25 exactly: a stage begins below each.
                             StageCase{100, {{25, 0}, {1, 1}, {24, 1}, {1, 2}, {24, 2}, {1, 3}, {23, 3}}},
                             // round(7.5) = 8 and round(2.5) = 2: halves go to the even neighbour.
                             StageCase{10, {{2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}}}));

TEST(ShieldRounding, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(NLD::RoundHalfEven(7.5), 8);
    // std::round would give 3 here, and the last stage of a 10 HP shield would then begin at 2 HP
    // instead of 1.
    EXPECT_EQ(NLD::RoundHalfEven(2.5), 2);
    EXPECT_EQ(NLD::RoundHalfEven(5), 5);
    EXPECT_EQ(NLD::RoundHalfEven(0.5), 0);
    EXPECT_EQ(NLD::RoundHalfEven(1.5), 2);
    EXPECT_EQ(NLD::RoundHalfEven(2.6), 3);
    EXPECT_EQ(NLD::RoundHalfEven(2.4), 2);
}

TEST_F(Shield, EachStageBlinksEveryTwoSecondsAndRestsFainter) {
    Prop_HDFSQ* s = PlaceShield(0);
    NLD* b = s->body();
    const float whole = b->initialColor.a;
    // The extra point matters, since exactly a quarter only reaches the threshold. With 100 HP, 26
    // leaves 74, below 75; the later hits of 25 leave 49 and 24, below 50 and 25.
    b->Damage(b->HP / 4 + 1);  // stage 1
    EXPECT_FLOAT_EQ(Alpha(b), b->flickerColor1Alpha);
    Step(0.25f);
    EXPECT_FLOAT_EQ(Alpha(b), whole);
    Step(1.8f);  // 2.05 s: the next blink
    EXPECT_FLOAT_EQ(Alpha(b), b->flickerColor1Alpha);
    b->Damage(b->HP / 4);  // stage 2: the old blink is replaced
    EXPECT_EQ(b->Stage(), 2);
    EXPECT_FLOAT_EQ(Alpha(b), b->flickerColor2Alpha);
    Step(0.25f);
    // The resting alpha moves down a step with each stage: stage 2 rests at the value stage 1
    // blinked to, and stage 3 at the value stage 2 blinked to.
    EXPECT_FLOAT_EQ(Alpha(b), b->flickerColor1Alpha);
    Step(1.0f);
    EXPECT_FLOAT_EQ(Alpha(b), b->flickerColor1Alpha) << "only one blink runs";
    b->Damage(b->HP / 4);  // stage 3
    Step(0.25f);
    EXPECT_FLOAT_EQ(Alpha(b), b->flickerColor2Alpha);
}

TEST_F(Shield, TheRemovalToolTakesTheDefenderThenTheShieldAndBothComeBackAsNew) {
    Character_Dummy* a = PlaceDefender(Cell(3));
    Prop_HDFSQ* s = PlaceShield(3);
    Frames(1);
    ASSERT_TRUE(a->IsProtectedState());
    s->body()->Damage(s->body()->HP / 2 + 1);  // worn, blinking

    EXPECT_TRUE(DeleteButton::RemoveOccupant(Cell(3).transform()));
    EXPECT_TRUE(ObjectPool::IsParked(&a->gameObject())) << "the occupant goes";
    EXPECT_TRUE(OnField(s->gameObject())) << "the attachment stays";
    // The shield gets a frame to notice that its defender has gone; only then is isWorked expected
    // to be false again.
    Frames(1);
    EXPECT_FALSE(s->isWorked);
    EXPECT_FALSE(s->protectObject);

    Character_Dummy* b = PlaceDefender(Cell(3));
    ASSERT_EQ(b, a) << "the pooled defender";
    // Checked before a frame runs, so the shield has had no turn to set the state anew: it must
    // have been cleared when the defender left.
    EXPECT_FALSE(b->IsProtectedState()) << "came back as new";
    Frames(1);
    EXPECT_TRUE(b->IsProtectedState()) << "and is covered in turn";

    EXPECT_TRUE(DeleteButton::RemoveOccupant(Cell(3).transform()));
    Frames(1);
    EXPECT_TRUE(DeleteButton::RemoveOccupant(Cell(3).transform())) << "now the shield is the occupant";
    EXPECT_TRUE(ObjectPool::IsParked(&s->gameObject()));
    EXPECT_EQ(pool->ParkedCount("Prop_HDFSQ"), 1);
    EXPECT_EQ(Children(3), 0);

    Prop_HDFSQ* again = PlaceShield(4);
    ASSERT_EQ(again, s);
    EXPECT_EQ(again->body()->currentHP, again->body()->HP);
    EXPECT_EQ(again->body()->Stage(), 0);
    EXPECT_FLOAT_EQ(Alpha(again->body()), again->body()->initialColor.a);
    EXPECT_FALSE(again->isWorked);
    // Longer than the two seconds between blinks, so a blink left from the worn shield would have
    // come round and left the sprite fainter.
    Step(2.5f);
    EXPECT_FLOAT_EQ(Alpha(again->body()), again->body()->initialColor.a) << "no blink carried over";
}

TEST_F(Shield, ADefenderThatDiesUnderTheShieldLeavesNoDanglingCover) {
    Character_Dummy* a = PlaceDefender(Cell(1));
    Prop_HDFSQ* s = PlaceShield(1);
    Frames(1);
    a->DestroyCharacter();  // say, by a swap
    EXPECT_FALSE(s->protectObject) << "the life handle reads empty at once";
    // The same defender, reused at once on another cell under a shield of its own.
    Character_Dummy* reused = PlaceDefender(Cell(4));
    ASSERT_EQ(reused, a);
    Prop_HDFSQ* other = PlaceShield(4);
    Frames(1);
    ASSERT_TRUE(reused->IsProtectedState());
    // Both calls could strip the protection from whatever the old shield still points at. Its
    // handle has to stay empty even though the same defender object is in use again on cell 4.
    s->ResetProp();
    s->DestroyProp();
    EXPECT_TRUE(reused->IsProtectedState()) << "the first shield no longer reaches it";
    EXPECT_EQ(other->protectObject.Get(), reused);
}

TEST_F(Shield, AnUpgradeSwapInOneFrameIsCoveredInTurn) {
    Character_Dummy* a = PlaceDefender(Cell(2));
    Prop_HDFSQ* s = PlaceShield(2);
    Frames(1);
    // Replaced within one frame: the old one parked, a new one in its place.
    a->DestroyCharacter();
    // No frame runs between parking and replacing, so a shield that waited to see an empty cell
    // would miss the change. The pool may even hand back the object just parked, in which case the
    // address alone does not tell old from new.
    SceneObject* o = pool->GetObject(defender.template_);
    o->transform().SetParent(&Cell(2).transform(), false);
    auto* b = o->GetComponent<Character_Dummy>();
    ASSERT_NE(b, nullptr);
    Frames(1);
    EXPECT_TRUE(b->IsProtectedState());
    EXPECT_EQ(s->protectObject.Get(), b);
}

}  // namespace
