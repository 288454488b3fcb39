/*
 * Drives the random box through its life and through each of its outcomes. Timed tests let the box
 * open by itself: after a second it leaves its cell and shows the open sprite, and a second later
 * it is back in the pool. Other tests call Open with a chosen outcome, which skips both the wait
 * and the draw, and look at what the pool made or what stands in the cell. The fixture narrows the
 * box's lists to one defender and one walker, so that the results can be named exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/resources/templates.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/cards/delete_button.h"
#include "game/characters/character_dummy.h"
#include "game/characters/defender_templates.h"
#include "game/economy/money.h"
#include "game/economy/money_templates.h"
#include "game/enemies/enemy.h"
#include "game/props/prop_dj.h"
#include "tests/game/props/prop_fixture.h"

using namespace engine;
using CharacterManagement::Character_Dummy;
using PropManagement::Prop_DJ;

namespace {

struct RandomBox : proptest::PropBoard {
    CardManagement::CharacterData plain;  // a defender card with no skill variants
    Prop_DJ* box = nullptr;

    void SetUp() override {
        PropBoard::SetUp();
        plain.id = 990;
        // With 0 variants the defender outcome leaves skill and card id as they were. A test that
        // wants a skill drawn raises this before it places the box.
        plain.skillNum = 0;
        plain.template_.name = defendertemplates::kDummy;
    }
    // The lists are set on the placed box, which by then has lists of its own from the card
    // records. A failed ASSERT leaves only this helper, not the test that called it.
    void PlaceBox(int cell) {
        box = PlaceProp<Prop_DJ>("Prop_DJ", Cell(cell));
        ASSERT_NE(box, nullptr);
        // Only what this test names: the plain defender and the test walker.
        box->charactersDataDic.Add(plain.id, &plain);
        // The two lists are replaced outright, while the record is only added to the dictionary: a
        // drawn id is looked up there and gives nothing if it has no record.
        box->characterIDs = {plain.id};
        box->enemiesTemplates = {TemplateRef{proptest::kWalker}};
    }
};

TEST_F(RandomBox, WithoutACellParentTheBoxDestroysItselfAtOnce) {
    SceneObject* o = pool->GetObject(Templates::Find("Prop_DJ"));
    ASSERT_NE(o, nullptr);
    auto* dj = o->GetComponent<Prop_DJ>();
    // SetIndex is the call that finds the missing cell, so the box is parked before it returns and
    // no frame has to run.
    dj->SetIndex(3, 203);
    EXPECT_TRUE(ObjectPool::IsParked(o));
}

TEST_F(RandomBox, AfterASecondItOpensLeavesItsCellAndIsGoneASecondLater) {
    PlaceBox(2);
    // The steps add up to 0.9, 1.1, 1.9 and 2.1 s. Each change, at 1 s and at 2 s, is thus
    // bracketed by 0.1 s, or six frames, on either side.
    Step(0.9f);
    EXPECT_EQ(box->transform().parent(), &Cell(2).transform());
    EXPECT_EQ(box->GetComponent<SpriteRenderer>()->spriteName(), "Prop_DJ");
    Step(0.2f);
    EXPECT_NE(box->transform().parent(), &Cell(2).transform());
    EXPECT_EQ(box->GetComponent<SpriteRenderer>()->spriteName(), "Prop_DJ_open");
    Step(0.8f);
    EXPECT_TRUE(OnField(box->gameObject()));
    Step(0.2f);
    // Parking keeps the object, so the box pointer can still be read after the box has gone from
    // the field.
    EXPECT_TRUE(ObjectPool::IsParked(&box->gameObject()));
    EXPECT_EQ(box->GetComponent<SpriteRenderer>()->spriteName(), "Prop_DJ") << "parked closed";
}

TEST_F(RandomBox, RemovedBeforeItOpensItGivesNothing) {
    PlaceBox(2);
    const int made = pool->InstancesMade();
    Step(0.5f);
    EXPECT_TRUE(CardManagement::DeleteButton::RemoveOccupant(Cell(2).transform()));
    EXPECT_TRUE(ObjectPool::IsParked(&box->gameObject()));
    // This reaches 2.5 s after placement, past the opening at 1 s and the end at 2 s, so a timer
    // that outlived the removal would show.
    Step(2);
    EXPECT_EQ(pool->InstancesMade(), made) << "no money, no defender, no enemy";
    EXPECT_EQ(Children(2), 0);
    EXPECT_EQ(FindObject(std::string(proptest::kWalker) + "(Clone)"), nullptr);
}

TEST_F(RandomBox, MoneyOutcomeDropsTenPickupsAtTheBox) {
    PlaceBox(1);
    const int made = pool->InstancesMade();
    box->Open(Prop_DJ::kMoney, Cell(1));
    EXPECT_EQ(pool->InstancesMade() - made, Prop_DJ::kMoneyCount);
    int found = 0;
    for (Transform* t : Cell(1).transform().children())
        found += t->gameObject().GetComponent<Money>() ? 1 : 0;
    EXPECT_EQ(found, 0) << "pickups are not occupants";
    SceneObject* m = FindObject(std::string(moneytemplates::kMoney) + "(Clone)");
    ASSERT_NE(m, nullptr);
    // Cell 1 stands at x = 3. The tolerance of 0.5 tells it from its neighbours 3 units away
    // without asking for an exact spot.
    EXPECT_NEAR(m->transform().position().x, 3, 0.5f);
}

TEST_F(RandomBox, DefenderOutcomeSetsItUpLikeAPlacementButKeepsAnOldSkillWithoutVariants) {
    // The plain defender's last use had skill 1 of card 100.
    Character_Dummy* before = PlaceDefender(Cell(0));
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->SkillIndex(), 1);
    // Parked before the box opens, so that the outcome gets this very object back. It still
    // carries skill 1 and card id 100, which lets the last two checks tell a value left alone from
    // one set anew.
    before->DestroyCharacter();

    PlaceBox(5);  // the upper level, column 5
    box->Open(Prop_DJ::kCharacter, Cell(5));
    ASSERT_EQ(Children(5), 2) << "the box, and the defender it gave";
    // Child 0 is the box, which is still in the cell because Open was called before its second had
    // passed. Child 1 is the defender.
    auto* d = Cell(5).transform().GetChild(1)->gameObject().GetComponent<Character_Dummy>();
    ASSERT_EQ(d, before) << "the pooled defender";
    EXPECT_EQ(d->DSIndex(), 1);
    // The length is built on the initial one, so the addition from the defender's earlier use does
    // not pile up.
    EXPECT_FLOAT_EQ(d->RayLength_SJ(), d->initialRayLength + 15);
    EXPECT_EQ(d->SortingOrderIndex(), Cell(5).LayerIndex());
    EXPECT_EQ(d->SkillIndex(), 1) << "no SetIndex for a card without variants";
    EXPECT_EQ(d->CardID(), 100);
}

TEST_F(RandomBox, DefenderOutcomeWithVariantsDrawsASkillAndTheCardId) {
    plain.skillNum = 3;
    PlaceBox(2);
    box->Open(Prop_DJ::kCharacter, Cell(2));
    ASSERT_EQ(Children(2), 2);
    auto* d = Cell(2).transform().GetChild(1)->gameObject().GetComponent<Character_Dummy>();
    ASSERT_NE(d, nullptr);
    // The skill is drawn, so only its range is fixed: 0, 1 or 2 for three variants.
    EXPECT_GE(d->SkillIndex(), 0);
    EXPECT_LT(d->SkillIndex(), 3);
    EXPECT_EQ(d->SkillNum(), 3);
    EXPECT_EQ(d->CardID(), plain.id);
}

TEST_F(RandomBox, AnIdMissingFromTheConfigurationGivesNothingButTheBoxStillGoes) {
    PlaceBox(2);
    // Three ways to come up empty follow: an id without a record, no ids at all, and no enemy
    // templates. The cell must keep a single child throughout, the box itself.
    box->characterIDs = {12345};
    box->Open(Prop_DJ::kCharacter, Cell(2));
    EXPECT_EQ(Children(2), 1);
    box->characterIDs.clear();
    box->Open(Prop_DJ::kCharacter, Cell(2));
    box->enemiesTemplates.clear();
    box->Open(Prop_DJ::kEnemy, Cell(2));
    EXPECT_EQ(Children(2), 1);
    // The calls above take no game time, so 2.1 s cover the box's full two seconds. Both lists are
    // empty by now, so nothing can be left standing in the cell.
    Step(2.1f);
    EXPECT_TRUE(ObjectPool::IsParked(&box->gameObject()));
    EXPECT_EQ(Children(2), 0);
}

TEST_F(RandomBox, EnemyOutcomeSendsAWalkerFromTheCellOnItsLevel) {
    PlaceBox(5);
    box->Open(Prop_DJ::kEnemy, Cell(5));
    SceneObject* o = FindObject(std::string(proptest::kWalker) + "(Clone)");
    ASSERT_NE(o, nullptr);
    auto* en = o->GetComponent<Enemy>();
    EXPECT_TRUE(en->IsSwpanFallingObjects());
    EXPECT_EQ(en->DSIndex(), 1);
    // Cell 5 stands at 5 * 3 = 15. No frame has run since the walker appeared, so its place is
    // still exact.
    EXPECT_NEAR(o->transform().position().x, 15, 1e-4f);
    Step(1);
    EXPECT_LT(o->transform().position().x, 15) << "and it walks";
}

TEST_F(RandomBox, TheDrawnOutcomesAreAllReachable) {
    // Seeded draws: over a few boxes every outcome turns up.
    bool money = false, defender = false, enemy = false;
    // At most twelve boxes, fewer once all three outcomes have been seen. Each round ends by
    // removing the defender and the walker, so that what the next one finds is its own.
    for (int i = 0; i < 12 && !(money && defender && enemy); ++i) {
        const int made = pool->InstancesMade();
        PlaceBox(2);
        Step(1.05f);
        // At 1.05 s the box has just left the cell, so a single child is the defender it gave.
        defender = defender || Children(2) == 1;
        enemy = enemy || FindObject(std::string(proptest::kWalker) + "(Clone)") != nullptr;
        // The count was read before the box was placed and may include the box itself, hence "at
        // least" and not "exactly".
        money = money || pool->InstancesMade() - made >= Prop_DJ::kMoneyCount;
        Step(1.1f);
        // The child list is copied first, because destroying a defender can change the list that
        // is being walked.
        for (Transform* t : std::vector<Transform*>(Cell(2).transform().children()))
            if (auto* c = t->gameObject().GetComponent<CharacterManagement::Character>())
                c->DestroyCharacter();
        if (SceneObject* w = FindObject(std::string(proptest::kWalker) + "(Clone)"))
            w->GetComponent<Enemy>()->DestroyEnemy();
    }
    EXPECT_TRUE(money);
    EXPECT_TRUE(defender);
    EXPECT_TRUE(enemy);
}

}  // namespace
