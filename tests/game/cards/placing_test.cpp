/*
 * Plays whole placements through fed mouse and touch input, and in places calls the placement code
 * directly. A test readies a card, drags or taps from its control to a cell, steps past the
 * release, then compares the cell's children, the money, the card's state and the number of
 * previews parked in the pool. Input is queued with frame delays and takes effect only as frames
 * are stepped, so checks have to follow a Step. The battle starts with 100 money, the price of one
 * defender, unless a test sets another amount first.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/ui/toggle.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/cards/attached_object.h"
#include "game/cards/card.h"
#include "game/cards/card_bar.h"
#include "game/cards/card_template.h"
#include "game/cards/click_card.h"
#include "game/cards/delete_button.h"
#include "game/cards/drag_card.h"
#include "game/cards/placement.h"
#include "game/characters/character_dummy.h"
#include "game/characters/defender_templates.h"
#include "game/economy/money_manager.h"
#include "tests/game/cards/card_fixture.h"

using namespace engine;
using namespace CardManagement;
using CharacterManagement::Character_Dummy;

namespace {

struct PlacingFixture : ::testing::Test {
    cardtest::Battle b;

    // Leaves the card ready to use. 130 frames are 2.17 s, past the 2 s cooldown, and the money
    // must already be at least 100 or the card stays waiting; tests that need more money set it
    // before calling this.
    CardTemplate* ReadyCard(int slot, int mode) {
        CardTemplate* ct = b.AddCard(b.defender, slot, mode);
        b.Step(130);
        EXPECT_EQ(ct->card()->cardState, CardState::Ready);
        return ct;
    }
    // cardLight is the control of the mode the card was made for, so the same helper serves drag
    // cards (mode 0) and click cards (mode 1).
    Vec2 ControlScreen(CardTemplate* ct) { return b.ScreenOf(*ct->card()->cardLight.Get()); }
    // `off` is in world units from the cell's centre. Up to 1.5 either way stays inside the cell's
    // box.
    Vec2 CellScreen(int r, int c, Vec2 off = {}) {
        const Vec3 p = b.Cell(r, c)->transform().position();
        return b.ScreenOf(Vec2{p.x + off.x, p.y + off.y});
    }
    // Counts children of the cells, so a defender waiting in the pool or a ghost outside the board
    // is not included.
    int Placed() {
        int n = 0;
        for (CellManager* c : b.cells)
            n += c->transform().childCount();
        return n;
    }
    // A ghost taken for a drag or a selection must come back here; a count of 1 after the gesture
    // shows that it was returned and not lost.
    int ParkedPreviews() { return b.pool->ParkedCount(defendertemplates::kDummyPreview); }
};

TEST_F(PlacingFixture, DragPlacingSetsTheDefenderUpPaysOnceAndCoolsTheCard) {
    b.money->SetAmountOfMoney(250);
    CardTemplate* ct = ReadyCard(0, 0);
    // Drag returns the frame of the release, so stepping one more than that makes sure the release
    // has been handled.
    const int release = Input::feed()->Drag(ControlScreen(ct), CellScreen(1, 2), 5);
    b.Step(release + 1);
    EXPECT_EQ(b.money->AmountOfMoney(), 150);
    ASSERT_EQ(b.Cell(1, 2)->transform().childCount(), 1);
    auto* d = b.Cell(1, 2)->transform().GetChild(0)->gameObject().GetComponent<Character_Dummy>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DSIndex(), 1);
    // The reach is 2 plus 3 for each column: 2 + 3 * 2 = 8 in column 2. The level 1 and the order
    // 11 below it and above it come from row 1 in the same way.
    EXPECT_FLOAT_EQ(d->RayLength_SJ(), 2 + 6);
    EXPECT_EQ(d->SortingOrderIndex(), 11);
    EXPECT_EQ(d->SkillIndex(), 1);
    EXPECT_EQ(d->CardID(), 100);
    EXPECT_EQ(ct->card()->cardState, CardState::Cooling);
    EXPECT_EQ(ParkedPreviews(), 1) << "the ghost went back";
    EXPECT_EQ(b.Cell(1, 2)->opacity(), 0) << "highlight taken off";
    // Another second of frames catches a second charge that arrives late.
    b.Step(60);
    EXPECT_EQ(b.money->AmountOfMoney(), 150);
}

TEST_F(PlacingFixture, AReleaseWithNoDragEventsInBetweenStillPlaces) {
    CardTemplate* ct = ReadyCard(0, 0);
    Input::feed()->MouseDown(ControlScreen(ct));
    // No move is fed between press and release. The release point is x = 1.2, y = -2.5, off centre
    // but inside cell (0, 1), so the target has to be found from the release itself.
    Input::feed()->MouseUp(CellScreen(0, 1, {1.2f, 0.5f}), 0, 2);
    b.Step(4);
    EXPECT_EQ(b.Cell(0, 1)->transform().childCount(), 1);
    EXPECT_EQ(b.money->AmountOfMoney(), 0);
}

TEST_F(PlacingFixture, TheNearestCellWins) {
    CardTemplate* ct = ReadyCard(0, 0);
    // Between cells (0,0) and (0,1), nearer the second.
    const int release = Input::feed()->Drag(ControlScreen(ct), CellScreen(0, 0, {1.8f, 0}), 4);
    // The release is at x = -3 + 1.8 = -1.2, which is 1.8 from the centre of cell (0, 0) and 1.2
    // from that of (0, 1).
    b.Step(release + 1);
    EXPECT_EQ(b.Cell(0, 1)->transform().childCount(), 1);
    EXPECT_EQ(b.Cell(0, 0)->transform().childCount(), 0);
}

TEST_F(PlacingFixture, ADragEndingOffTheBoardCancelsAndCostsNothing) {
    CardTemplate* ct = ReadyCard(0, 0);
    // The board ends at x = 4.5 and lies below y = 0, so (12, 6) is clear of every cell.
    const int release = Input::feed()->Drag(ControlScreen(ct), b.ScreenOf(Vec2{12, 6}), 5);
    b.Step(release + 1);
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(b.money->AmountOfMoney(), 100);
    EXPECT_EQ(ct->card()->cardState, CardState::Ready);
    EXPECT_EQ(ParkedPreviews(), 1);
}

TEST_F(PlacingFixture, AnOccupiedCellRefusesASecondDefenderForFree) {
    b.money->SetAmountOfMoney(400);
    CardTemplate* ct = ReadyCard(0, 0);
    int release = Input::feed()->Drag(ControlScreen(ct), CellScreen(0, 0), 3);
    b.Step(release + 1);
    ASSERT_EQ(b.money->AmountOfMoney(), 300);
    // The first placement sent the card back to cooling, so it needs a full cooldown again before
    // the second try can mean anything.
    b.Step(130);
    // The count is not tied to this battle's objects, so the test compares it with its value just
    // before the attempt instead of with 1.
    const int refusals = placement::RefusalCount();
    release = Input::feed()->Drag(ControlScreen(ct), CellScreen(0, 0), 3);
    b.Step(release + 1);
    EXPECT_EQ(b.Cell(0, 0)->transform().childCount(), 1);
    EXPECT_EQ(b.money->AmountOfMoney(), 300);
    EXPECT_EQ(ct->card()->cardState, CardState::Ready) << "a refusal leaves the card ready";
    EXPECT_EQ(placement::RefusalCount(), refusals + 1);
    EXPECT_TRUE(b.bar->hint.Get()->activeSelf()) << "the refusal is shown";
    // The defender for the second try is taken from the pool before the cell turns it down, so it
    // has to be parked again.
    EXPECT_EQ(b.pool->ParkedCount(defendertemplates::kDummy), 1) << "the refused defender went back";
}

TEST_F(PlacingFixture, ClickPlacingPaysOnceAfterTheCellIsTapped) {
    CardTemplate* ct = ReadyCard(0, 1);
    auto* click = ct->card()->cardLight.Get()->GetComponent<ClickCard>();
    Input::feed()->Click(ControlScreen(ct));
    b.Step(3);
    ASSERT_TRUE(click->isSelected);
    EXPECT_NE(click->cardPreview.Get(), nullptr);
    // Selecting shows a ghost but takes no money; the charge comes with the tap on the cell.
    EXPECT_EQ(b.money->AmountOfMoney(), 100);
    Input::feed()->Click(CellScreen(1, 0));
    b.Step(3);
    EXPECT_FALSE(click->isSelected);
    EXPECT_EQ(b.Cell(1, 0)->transform().childCount(), 1);
    EXPECT_EQ(b.money->AmountOfMoney(), 0);
    EXPECT_EQ(click->cardPreview.Get(), nullptr);
    EXPECT_EQ(ParkedPreviews(), 1);
}

TEST_F(PlacingFixture, ATapOffTheBoardOnlyDeselects) {
    CardTemplate* ct = ReadyCard(0, 1);
    auto* click = ct->card()->cardLight.Get()->GetComponent<ClickCard>();
    Input::feed()->Click(ControlScreen(ct));
    b.Step(3);
    // Off the board, the tap ends the selection without a charge, unlike a tap on a cell.
    Input::feed()->Click(b.ScreenOf(Vec2{12, 5}));
    b.Step(3);
    EXPECT_FALSE(click->isSelected);
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(b.money->AmountOfMoney(), 100);
}

TEST_F(PlacingFixture, AtMostOneClickCardIsSelectedAndTappingItAgainDeselects) {
    b.money->SetAmountOfMoney(300);
    CardTemplate* first = b.AddCard(b.defender, 0, 1);
    CardTemplate* second = b.AddCard(b.defender, 1, 1);
    // Both cards were added before this wait, so they cool together, and 300 money keeps both
    // ready.
    b.Step(130);
    auto* c1 = first->card()->cardLight.Get()->GetComponent<ClickCard>();
    auto* c2 = second->card()->cardLight.Get()->GetComponent<ClickCard>();
    Input::feed()->Click(ControlScreen(first));
    b.Step(3);
    ASSERT_TRUE(c1->isSelected);
    Input::feed()->Click(ControlScreen(second));
    b.Step(3);
    EXPECT_FALSE(c1->isSelected);
    EXPECT_TRUE(c2->isSelected);
    EXPECT_EQ(Placed(), 0) << "a press on the interface only deselects";
    Input::feed()->Click(ControlScreen(second));
    b.Step(3);
    EXPECT_FALSE(c2->isSelected);
    EXPECT_FALSE(c2->toggle.Get()->isOn);
    // The first card's ghost was parked when the second card was chosen, so the second selection
    // could take the same instance. Two parked here would mean the second was fetched before the
    // first went back.
    EXPECT_EQ(ParkedPreviews(), 1) << "both ghosts back, one instance reused";
}

TEST_F(PlacingFixture, NothingIsPlacedWhileThePauseHolds) {
    CardTemplate* ct = ReadyCard(0, 0);
    // Set after the card is ready, since a cooldown does not advance at scale 0. Frames and input
    // still run, so the drag really happens and must be turned down because of the pause.
    Time::SetTimeScale(0);
    const int release = Input::feed()->Drag(ControlScreen(ct), CellScreen(0, 0), 3);
    b.Step(release + 1);
    Time::SetTimeScale(1);
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(b.money->AmountOfMoney(), 100);
}

TEST_F(PlacingFixture, TwoPlacementsCanNeverOverdraw) {
    b.money->SetAmountOfMoney(150);
    CardTemplate* a = b.AddCard(b.defender, 0, 0);
    CardTemplate* c = b.AddCard(b.defender, 1, 0);
    b.Step(130);
    // 150 covers one defender but leaves both cards ready. No frame runs between the two calls, so
    // the second card still says Ready when 50 is left, and Place has to check the money itself.
    EXPECT_EQ(placement::Place(b.defender, *b.Cell(0, 0), true, a->card()), placement::Result::Placed);
    EXPECT_EQ(placement::Place(b.defender, *b.Cell(0, 1), true, c->card()), placement::Result::Unpaid);
    EXPECT_EQ(b.money->AmountOfMoney(), 50);
    EXPECT_EQ(Placed(), 1);
    EXPECT_EQ(c->card()->cardState, CardState::Ready);
}

TEST_F(PlacingFixture, TwoFingersDraggingTwoCardsPayForOneAtATime) {
    b.money->SetAmountOfMoney(150);
    CardTemplate* a = b.AddCard(b.defender, 0, 0);
    CardTemplate* c = b.AddCard(b.defender, 1, 0);
    b.Step(130);
    Input::feed()->TouchDown(0, ControlScreen(a));
    Input::feed()->TouchDown(1, ControlScreen(c));
    Input::feed()->TouchMove(0, CellScreen(0, 0), 1);
    Input::feed()->TouchMove(1, CellScreen(0, 2), 1);
    // Both fingers lift in the same frame, while 150 pays for one defender. The checks below count
    // defenders and money and do not fix which finger wins.
    Input::feed()->TouchUp(0, CellScreen(0, 0), 2);
    Input::feed()->TouchUp(1, CellScreen(0, 2), 2);
    b.Step(5);
    EXPECT_EQ(Placed(), 1);
    EXPECT_EQ(b.money->AmountOfMoney(), 50);
}

TEST_F(PlacingFixture, AControlHiddenMidDragDropsItsGhostAndHighlight) {
    CardTemplate* ct = ReadyCard(0, 0);
    auto* drag = ct->card()->cardLight.Get()->GetComponent<DragCard>();
    Input::feed()->MouseDown(ControlScreen(ct));
    Input::feed()->MouseMove(CellScreen(0, 1), 1);
    b.Step(3);
    ASSERT_TRUE(drag->isButtonDown);
    EXPECT_GT(b.Cell(0, 1)->opacity(), 0.5f);
    b.bar->AllCardsToDisableState();  // the battle ended
    // No frame is stepped after the cards are disabled: the drag, its ghost and the highlight must
    // be dropped within that call.
    EXPECT_FALSE(drag->isButtonDown);
    EXPECT_EQ(drag->placePositionView.Get(), nullptr);
    EXPECT_EQ(b.Cell(0, 1)->opacity(), 0);
    // The release still arrives, over a cell that was the target a moment ago, and must find no
    // drag to finish.
    Input::feed()->MouseUp(CellScreen(0, 1));
    b.Step(2);
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(b.money->AmountOfMoney(), 100);
}

TEST_F(PlacingFixture, TheDeleteButtonRemovesTheOccupantAndFreesTheCell) {
    CardTemplate* ct = ReadyCard(0, 0);
    int release = Input::feed()->Drag(ControlScreen(ct), CellScreen(1, 1), 3);
    b.Step(release + 1);
    ASSERT_EQ(b.Cell(1, 1)->transform().childCount(), 1);
    release = Input::feed()->Drag(b.ScreenOf(b.deleteButton->gameObject()), CellScreen(1, 1), 4);
    // Two frames in, the drag is under way and its view shows. The later step brings the total to
    // release + 2, past the end of the drag.
    b.Step(2);
    EXPECT_TRUE(b.deleteButton->deleteView.Get()->activeSelf());
    b.Step(release);
    EXPECT_EQ(b.Cell(1, 1)->transform().childCount(), 0);
    EXPECT_FALSE(b.Cell(1, 1)->GetIsUsedOrNot());
    EXPECT_FALSE(b.deleteButton->deleteView.Get()->activeSelf());
    EXPECT_EQ(b.money->AmountOfMoney(), 0) << "nothing is refunded";
}

TEST_F(PlacingFixture, DeletingKeepsTheAttachedObject) {
    Transform& cell = b.Cell(0, 0)->transform();
    SceneObject* occupant = b.pool->GetObject(defendertemplates::kDummy);
    occupant->transform().SetParent(&cell, false);
    SceneObject* attached = b.pool->GetObject(defendertemplates::kDummy);
    attached->AddComponent<AttachedObject>();
    attached->transform().SetParent(&cell, false);
    // Puts the attached object at index 0, ahead of the occupant, so removing simply the first
    // child would take the wrong one.
    attached->transform().SetAsFirstSibling();
    EXPECT_TRUE(DeleteButton::RemoveOccupant(cell));
    ASSERT_EQ(cell.childCount(), 1);
    EXPECT_EQ(&cell.GetChild(0)->gameObject(), attached);
}

// Runs the occupancy rule over a table of card kind and cell contents. A card that is not attached
// may join a lone attached object but not a lone occupant. An attached character may join one
// child of either sort, but not two children. An attached prop may join an occupant but not
// another attached object. An empty cell takes a plain character or prop.
TEST_F(PlacingFixture, TheOccupancyRule) {
    struct Case {
        bool character, cardAttached;
        int children;
        bool firstAttached, allowed;
    };
    const Case cases[] = {
        {true, false, 0, false, true}, {true, false, 1, false, false}, {true, false, 1, true, true},
        {true, true, 1, false, true},  {true, true, 1, true, true},    {false, false, 1, true, true},
        {false, true, 1, true, false}, {false, true, 1, false, true},  {false, false, 1, false, false},
        {true, true, 2, false, false}, {false, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SceneObject* cell = CreateObject("TestCell");
        for (int i = 0; i < c.children; ++i) {
            SceneObject* ch = CreateObject("Occupant", &cell->transform());
            // The table describes the first child alone, so a second child is left plain.
            if (i == 0 && c.firstAttached) ch->AddComponent<AttachedObject>();
        }
        CharacterData ch;
        PropData pr;
        // Both records are made and one is picked; the casts give the two branches the common base
        // type that the conditional needs.
        CardData& data = c.character ? static_cast<CardData&>(ch) : static_cast<CardData&>(pr);
        data.isAttached = c.cardAttached;
        // The four inputs are printed on failure because the rows share one line of code and could
        // not be told apart.
        EXPECT_EQ(placement::OccupancyAllows(data, *cell), c.allowed)
            << c.character << c.cardAttached << c.children << c.firstAttached;
    }
}

TEST_F(PlacingFixture, AnUpgradeCardNeedsADefenderToReplace) {
    b.defender.canUp = true;
    // The cell is empty, so there is nothing to upgrade: refused, and the 100 money stays.
    EXPECT_EQ(placement::Place(b.defender, *b.Cell(0, 0), true, nullptr), placement::Result::Refused);
    EXPECT_EQ(b.money->AmountOfMoney(), 100);
    b.defender.canUp = false;
    // canUp is off for this call so that a defender can stand in the cell, then on again to try to
    // upgrade it.
    ASSERT_EQ(placement::Place(b.defender, *b.Cell(0, 0), false, nullptr), placement::Result::Placed);
    b.defender.canUp = true;
    EXPECT_EQ(placement::Place(b.defender, *b.Cell(0, 0), true, nullptr), placement::Result::Refused)
        << "a plain defender cannot be taken over";
    EXPECT_EQ(b.Cell(0, 0)->transform().childCount(), 1);
}

TEST_F(PlacingFixture, ClickCardsStaySingleEvenWithoutAGroup) {
    b.money->SetAmountOfMoney(300);
    CardTemplate* first = b.AddCard(b.defender, 0, 1);
    CardTemplate* second = b.AddCard(b.defender, 1, 1);
    b.Step(130);
    auto* c1 = first->card()->cardLight.Get()->GetComponent<ClickCard>();
    auto* c2 = second->card()->cardLight.Get()->GetComponent<ClickCard>();
    // With no toggle group to switch the other one off, the cards themselves have to keep the
    // selection single. The checks follow at once, without a frame, so it must happen inside
    // SetIsOn.
    c1->toggle.Get()->SetGroup(nullptr);
    c2->toggle.Get()->SetGroup(nullptr);
    c1->toggle.Get()->SetIsOn(true);
    c2->toggle.Get()->SetIsOn(true);
    EXPECT_FALSE(c1->isSelected);
    EXPECT_FALSE(c1->toggle.Get()->isOn);
    EXPECT_TRUE(c2->isSelected);
    EXPECT_EQ(c1->cardPreview.Get(), nullptr);
}

TEST_F(PlacingFixture, ASelectedCardThatStopsBeingReadyReturnsItsGhostOnce) {
    CardTemplate* ct = ReadyCard(0, 1);
    auto* click = ct->card()->cardLight.Get()->GetComponent<ClickCard>();
    Input::feed()->Click(ControlScreen(ct));
    b.Step(3);
    ASSERT_NE(click->cardPreview.Get(), nullptr);
    b.money->SetAmountOfMoney(10);  // greys the card: its control is hidden
    b.Step(1);
    EXPECT_FALSE(click->isSelected);
    EXPECT_FALSE(click->toggle.Get()->isOn);
    EXPECT_EQ(click->cardPreview.Get(), nullptr);
    EXPECT_EQ(ParkedPreviews(), 1);
    // The card can be paid for again, but the selection must not come back with it: the tap on the
    // cell that follows has to place nothing.
    b.money->SetAmountOfMoney(100);
    b.Step(1);
    Input::feed()->Click(CellScreen(0, 0));
    b.Step(3);
    EXPECT_EQ(Placed(), 0) << "no longer selected";
}

}  // namespace
