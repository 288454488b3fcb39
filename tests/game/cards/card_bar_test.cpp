/*
 * Checks a card's life on the bar: it cools on game time, waits until the money covers its price,
 * turns ready, and falls back when the money drops. Each test gets its own small battle, adds a
 * card to a slot and advances whole frames, reading the card's state and its veil, grey and light
 * objects in between. A frame is 1/60 s and the stock defender costs 100 and cools for 2 s, so
 * most frame counts here lean on the 120-frame boundary.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cards/card.h"
#include "game/cards/card_bar.h"
#include "game/cards/card_template.h"
#include "game/economy/money_manager.h"
#include "tests/game/cards/card_fixture.h"

using namespace engine;
using CardManagement::Card;
using CardManagement::CardState;
using CardManagement::CardTemplate;

namespace {

struct BarFixture : ::testing::Test {
    cardtest::Battle b;
};

TEST_F(BarFixture, ACardCoolsOnGameTimeThenWaitsForMoneyThenLightsUp) {
    b.money->SetAmountOfMoney(50);
    CardTemplate* ct = b.AddCard(b.defender, 0, 0);
    Card* card = ct->card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->cardState, CardState::Cooling) << "never usable in its first cooldown";
    EXPECT_FALSE(card->cardLight.Get()->activeSelf());
    b.Step(60);
    EXPECT_NEAR(card->cardMask.Get()->fillAmount, 0.5f, 0.02f) << "half the veil after half the cooldown";
    // 60 + 59 = 119 frames, one short of 2 s. The next step ends at 121, one past it, so rounding
    // at frame 120 itself cannot decide the result.
    b.Step(59);
    EXPECT_EQ(card->cardState, CardState::Cooling);
    b.Step(2);
    EXPECT_EQ(card->cardState, CardState::WaitMoney);
    EXPECT_FALSE(card->cardMask.Get()->gameObject().activeSelf());
    EXPECT_TRUE(card->cardGray.Get()->activeSelf());
    b.Step(30);
    EXPECT_EQ(card->cardState, CardState::WaitMoney);
    b.money->IncreaseMoney(50);
    b.Step(1);
    EXPECT_EQ(card->cardState, CardState::Ready) << "lights up in the frame money reaches the price";
    EXPECT_TRUE(card->cardLight.Get()->activeSelf());
    EXPECT_FALSE(card->cardGray.Get()->activeSelf());
    // 99 is one below the price: a ready card is checked against the money again, not latched.
    b.money->DecreaseMoney(1);
    b.Step(1);
    EXPECT_EQ(card->cardState, CardState::WaitMoney);
}

TEST_F(BarFixture, CoolingStopsWhilePausedAndRunsFasterAtDoubleSpeed) {
    Card* card = b.AddCard(b.defender, 0, 0)->card();
    Time::SetTimeScale(0);
    b.Step(300);
    EXPECT_EQ(card->cdTimer, 0);
    Time::SetTimeScale(2);
    // 61 frames at double speed count as 122, or 2.03 s. At normal speed the card would be about
    // half cooled.
    b.Step(61);
    EXPECT_NE(card->cardState, CardState::Cooling);
    Time::SetTimeScale(1);
}

TEST_F(BarFixture, TheLabelShowsThePriceAndTheOtherModesControlIsHidden) {
    CardTemplate* ct = b.AddCard(b.defender, 0, 1);
    Card* card = ct->card();
    EXPECT_EQ(card->price.Get()->GetText(), "100");
    EXPECT_EQ(card->cardLight.Get()->name(), "ClickCard");
    EXPECT_FALSE(card->transform().GetChild(0)->GetChild(0)->gameObject().activeSelf())
        << "drag control hidden";
}

TEST_F(BarFixture, ANoCooldownCardShowsAnEmptyVeilAndLeavesCoolingAtOnce) {
    // Must be set before AddCard, which hands the data to the card. With no cooldown to divide by,
    // the veil still has to read 0.
    b.defender.place_CD = 0;
    Card* card = b.AddCard(b.defender, 0, 0)->card();
    EXPECT_EQ(card->VeilFill(), 0);
    b.Step(1);
    EXPECT_EQ(card->cardState, CardState::WaitMoney) << "out of cooling in its first frame";
    // Cooling to WaitMoney and WaitMoney to Ready take a frame apiece, even though the starting
    // money of 100 already covers the price.
    b.Step(1);
    EXPECT_EQ(card->cardState, CardState::Ready);
}

TEST_F(BarFixture, ANewBattleOrDayStartsEveryCardCooling) {
    Card* card = b.AddCard(b.defender, 0, 0)->card();
    b.Step(200);
    ASSERT_EQ(card->cardState, CardState::Ready);
    b.bar->AllCardsToDisableState();
    b.bar->AllCardsToEnableState();
    EXPECT_EQ(card->cardState, CardState::Cooling);
    EXPECT_EQ(card->cdTimer, 0);
}

TEST_F(BarFixture, TheEndOfTheBattleShowsTheUsedUpPicture) {
    CardTemplate* ct = b.AddCard(b.defender, 0, 0);
    b.bar->AllCardsToDisableState();
    EXPECT_FALSE(ct->enableState.Get()->activeSelf());
    EXPECT_TRUE(ct->disableState.Get()->activeSelf());
    EXPECT_FALSE(ct->selectedState.Get()->activeSelf());
}

TEST_F(BarFixture, ACardFliesIntoItsSlotInATenthOfASecond) {
    CardTemplate* ct = b.AddCard(b.defender, 0, 0);
    SceneObject* other = b.bar->slots[2].Get();
    ct->AddCard(&other->transform());
    b.Step(5);
    EXPECT_TRUE(ct->isFlying());
    EXPECT_NE(ct->transform().parent(), &other->transform());
    b.Step(2);  // 0.1 s is six frames; one of tolerance
    EXPECT_FALSE(ct->isFlying());
    EXPECT_EQ(ct->transform().parent(), &other->transform());
    EXPECT_EQ(ct->transform().localPosition().x, 0);
}

TEST_F(BarFixture, ANewFlightReplacesTheOld) {
    CardTemplate* ct = b.AddCard(b.defender, 0, 0);
    ct->AddCard(&b.bar->slots[2].Get()->transform());
    b.Step(2);
    // The first flight is two frames old, so it has not landed when the second begins; the card
    // must end in slot 3, not slot 2.
    ct->AddCard(&b.bar->slots[3].Get()->transform());
    b.Step(10);
    EXPECT_EQ(ct->transform().parent(), &b.bar->slots[3].Get()->transform());
}

}  // namespace
