/*
 * Works the card selection screen through clicks and stepped frames, and checks the bar, the
 * player's record and the save text. A click on a card's button sends the card flying to the first
 * free slot, a click on the card in the bar sends it home, and starting the game writes the ids to
 * the record in slot order. Flights last several frames, so the tests step 12 frames before they
 * read the slots. Skill panels, forbidden cards, a rebuild by a second Open and the timed hint
 * have tests of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cards/card_template.h"
#include "game/cards/select_card_button.h"
#include "game/cards/select_card_manager.h"
#include "game/cards/select_skill_manager.h"
#include "game/data/character_data.h"
#include "game/data/data_manager.h"
#include "tests/game/select/select_fixture.h"

using CardManagement::CardButton;
using CardManagement::CardTemplate;
using CardManagement::SelectSkillManager;
using selecttest::Screen;

namespace {

engine::SceneObject* Obj(CardButton* b) {
    return &b->gameObject();
}
// A card in the bar is clicked through this object, not through the button it came from.
engine::SceneObject* SelectedStateOf(CardButton* b) {
    return b->cardTemplate.Get()->selectedState.Get();
}
// Two conditions count: the component accepts clicks, and the object is shown together with its
// parents.
bool StartClickable(Screen& s) {
    auto* b = s.m->startGameButton.Get()->GetComponent<engine::Button>();
    return b->IsInteractable() && s.m->startGameButton.Get()->activeInHierarchy();
}

TEST(SelectCard, SixSlotsFillInOrderAndASeventhCardIsRefused) {
    // The three numbers are the unlocked characters, the unlocked props and the slots in the bar.
    Screen s(8, 0, 6);
    s.Open();
    ASSERT_EQ(s.m->slotCount(), 6);
    ASSERT_EQ(s.m->CharacterButtons().size(), 8u);
    EXPECT_TRUE(s.m->selectingCardView.Get()->activeSelf());
    for (int i = 0; i < 7; ++i)
        Screen::Click(Obj(s.Button(i)));
    // At 60 frames a second this is 0.2 s, twice the length of a flight.
    s.Step(12);  // the flights take 0.1 s
    std::vector<int> want;
    for (int i = 0; i < 6; ++i)
        want.push_back(s.Button(i)->id);
    EXPECT_EQ(s.SlotIds(), want);
    EXPECT_FALSE(s.Button(6)->GetIsSelected()) << "the seventh stays on its button";
    EXPECT_FALSE(s.Button(6)->cardTemplate.Get()->gameObject().activeSelf());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.CardsUnder(i), 1) << "slot " << i;
        EXPECT_TRUE(s.Button(i)->GetIsSelected());
        EXPECT_FLOAT_EQ(s.Button(i)->image.Get()->color.a, s.Button(i)->selectedColor.a);
    }
    EXPECT_EQ(s.m->selectedCount(), 6);
}

TEST(SelectCard, QuickClicksInOneFrameNeverShareASlot) {
    Screen s(4, 0, 4);
    s.Open();
    // All three clicks come before a frame runs, so a slot has to be taken at the click and not on
    // landing, or the second card would choose slot 0 too. The double click must neither take a
    // third slot nor send the card back.
    Screen::Click(Obj(s.Button(0)));
    Screen::Click(Obj(s.Button(1)));  // the first is still in flight
    Screen::Click(Obj(s.Button(1)));  // and a double click on the same button
    s.Step(12);
    // An id of 0 marks an empty slot.
    EXPECT_EQ(s.SlotIds(), (std::vector<int>{s.Button(0)->id, s.Button(1)->id, 0, 0}));
    EXPECT_EQ(s.CardsUnder(0), 1);
    EXPECT_EQ(s.CardsUnder(1), 1);
    EXPECT_EQ(s.m->selectedCount(), 2);
}

TEST(SelectCard, ACardClickedInTheBarFliesHomeAndFreesItsSlotForTheNext) {
    Screen s(5, 0, 4);
    s.Open();
    for (int i = 0; i < 3; ++i)
        Screen::Click(Obj(s.Button(i)));
    s.Step(12);
    Screen::Click(SelectedStateOf(s.Button(1)));
    s.Step(12);
    EXPECT_FALSE(s.Button(1)->GetIsSelected());
    EXPECT_FLOAT_EQ(s.Button(1)->image.Get()->color.a, 1.f) << "back to the normal tint";
    // Being home means that the card hangs under its own button again and is hidden there.
    EXPECT_EQ(&s.Button(1)->cardTemplate.Get()->transform().parent()->gameObject(), Obj(s.Button(1)));
    EXPECT_FALSE(s.Button(1)->cardTemplate.Get()->gameObject().activeSelf());
    EXPECT_EQ(s.SlotIds()[1], 0);
    // Slots 0 and 2 are still taken and 1 is free. Appending after the last card would put this
    // one into slot 3.
    Screen::Click(Obj(s.Button(4)));
    s.Step(12);
    EXPECT_EQ(s.SlotIds()[1], s.Button(4)->id) << "the first free slot, not the end";
}

TEST(SelectCard, StartIsRefusedOnAnEmptyBarThenSavesTheSlotOrderOnce) {
    Screen s(5, 0, 5);
    s.Open();
    EXPECT_FALSE(StartClickable(s));
    // Called directly because the button cannot be clicked yet: the method has to refuse an empty
    // bar by itself.
    s.m->StartGame();
    EXPECT_FALSE(s.m->hasStarted());
    EXPECT_TRUE(s.m->hintPanel.Get()->activeSelf()) << "the refusal is explained";

    for (int i = 0; i < 4; ++i)
        Screen::Click(Obj(s.Button(i)));
    s.Step(12);
    Screen::Click(SelectedStateOf(s.Button(2)));  // slots 1, 2 and 4 of the player's count
    s.Step(12);
    EXPECT_TRUE(StartClickable(s)) << "enabled in the frame after a card is in the bar";
    Screen::Click(s.m->startGameButton.Get());
    EXPECT_TRUE(s.m->hasStarted());
    // Slot 2 is empty at the start, and the saved list closes that gap: the cards of slots 0, 1
    // and 3 follow one another with no 0 between them.
    const std::vector<int> want{s.Button(0)->id, s.Button(1)->id, s.Button(3)->id};
    EXPECT_EQ(s.dm->GetSelectedCardsID(), want);
    EXPECT_FALSE(s.m->startGameButton.Get()->activeSelf());
    EXPECT_FALSE(s.m->clearButton.Get()->activeSelf());
    EXPECT_FALSE(s.m->mianCharacterShowView.Get()->activeSelf());
    const std::string save = s.SaveText();
    // The key and the ids are looked for separately, which shows that they are in the text but not
    // in what order; the order was checked on the record above.
    EXPECT_NE(save.find("\"selectedCardsID\""), std::string::npos);
    for (int id : want)
        EXPECT_NE(save.find(std::to_string(id)), std::string::npos);
    // After the start nothing more goes in or out.
    Screen::Click(Obj(s.Button(4)));
    // The clear and start buttons are hidden by now, so both methods are called directly and have
    // to notice for themselves that the game has started.
    s.m->RemoveAllCards();
    s.m->StartGame();
    EXPECT_EQ(s.dm->GetSelectedCardsID(), want);
    EXPECT_FALSE(s.Button(4)->GetIsSelected());
    for (auto& h : s.m->SelectedCards())
        EXPECT_TRUE(h.Get()->disableState.Get()->activeSelf());
}

TEST(SelectCard, TheSavedSelectionPrefillsTheBarAndForbiddenCardsLeaveIt) {
    Screen s(6, 0, 6);
    std::vector<int> ids;
    for (auto* c : s.dm->GetUnlockCharactersData())
        ids.push_back(c->id);
    // The order 3, 1, 4 differs from the unlock order, so the test can tell that the bar follows
    // the saved list. With 1 forbidden the others close up: 3 goes to slot 0 and 4 to slot 1.
    s.dm->SetSelectedCardsID({ids[3], ids[1], ids[4]});
    s.Open({ids[1]});
    EXPECT_EQ(s.dm->GetSelectedCardsID(), (std::vector<int>{ids[3], ids[4]})) << "the record itself changes";
    EXPECT_EQ(s.SlotIds(), (std::vector<int>{ids[3], ids[4], 0, 0, 0, 0}));
    CardButton* forbidden = s.Button(1);
    EXPECT_TRUE(forbidden->disableInfo.Get()->activeSelf());
    Screen::Click(Obj(forbidden));
    // Tried once by a click and once by a direct call, so that the refusal does not rest on the
    // button alone.
    forbidden->SelectCard();
    s.Step(12);
    EXPECT_FALSE(forbidden->GetIsSelected()) << "a forbidden card does not react";
    EXPECT_EQ(s.m->selectedCount(), 2);
}

TEST(SelectCard, ClearSendsEveryCardBackAndEmptiesTheSavedSelection) {
    Screen s(4, 1, 4);
    s.Open();
    Screen::Click(Obj(s.Button(0)));
    Screen::Click(Obj(s.Prop(0)));
    s.Step(12);
    // Written by hand, so that there is a saved selection for the clear button to empty.
    s.dm->SetSelectedCardsID({s.Button(0)->id, s.Prop(0)->id});
    Screen::Click(s.m->clearButton.Get());
    s.Step(12);
    EXPECT_EQ(s.SlotIds(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(s.dm->GetSelectedCardsID().empty());
    EXPECT_FALSE(s.Button(0)->GetIsSelected());
    EXPECT_FALSE(s.Prop(0)->GetIsSelected());
    // One more frame, because the start button is brought up to date in the frame after the bar
    // changes.
    s.Step(1);
    EXPECT_FALSE(StartClickable(s));
}

TEST(SelectCard, ACharacterShowsItsPanelOnlyAndAPropShowsNone) {
    Screen s(3, 1, 4);
    s.Open();
    Screen::Click(Obj(s.Button(1)));
    // There is a panel for each unlocked character and none for the prop, so a panel has the same
    // index as its character's button.
    ASSERT_EQ(s.m->CardsContent().size(), 3u);
    EXPECT_TRUE(s.m->mianCharacterShowView.Get()->activeSelf());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(s.m->CardsContent()[i].Get()->activeSelf(), i == 1);
    auto* label = s.m->CardsContent()[1].Get()->transform().Find("Label")->GetChild(0);
    EXPECT_EQ(label->gameObject().GetComponent<engine::Text>()->GetText(),
              s.dm->GetUnlockCharactersData()[1]->name);
    Screen::Click(Obj(s.Prop(0)));
    for (auto& c : s.m->CardsContent())
        EXPECT_FALSE(c.Get()->activeSelf());
    // Also when the bar is full.
    Screen::Click(Obj(s.Button(0)));
    // This click fills the last of the four slots. The next two are on cards that are already in
    // the bar, yet they still switch the panel.
    Screen::Click(Obj(s.Button(2)));
    Screen::Click(Obj(s.Button(1)));
    Screen::Click(Obj(s.Button(2)));
    EXPECT_TRUE(s.m->CardsContent()[2].Get()->activeSelf());
}

TEST(SelectCard, ASkillChoiceSticksAndIsPressedInTheNextBattle) {
    Screen s(2, 0, 4);
    s.Open();
    auto* skills = s.m->CardsContent()[0].Get()->GetComponent<SelectSkillManager>();
    const auto* rec = s.dm->GetUnlockCharactersData()[0];
    ASSERT_GE(skills->skillButtons.size(), 2u);
    EXPECT_FALSE(skills->skillButtons[0].Get()->IsInteractable()) << "the saved variant shows pressed";
    Screen::Click(Obj(s.Button(0)));  // opens its panel
    Screen::Click(&skills->skillButtons[1].Get()->gameObject());
    EXPECT_EQ(skills->currentIndex, 1);
    // The chosen variant is shown by making its button not interactable, so a new choice has to
    // release the old button as well as press the new one.
    EXPECT_TRUE(skills->skillButtons[0].Get()->IsInteractable());
    EXPECT_FALSE(skills->skillButtons[1].Get()->IsInteractable());
    // The choice reaches the record at the click, without a start of the game. That is what lets
    // the rebuilt panel below come up with variant 1.
    EXPECT_EQ(s.dm->GetTargetCharacterSkillIndex(rec->id), 1);
    // A new battle with more cards unlocked rebuilds the panels from the record.
    s.dm->UpdateTargetCharacterCardUnLock(s.dm->GetCharactersData()[5]->id, true);
    s.Open();
    auto* again = s.m->CardsContent()[0].Get()->GetComponent<SelectSkillManager>();
    // Only the address of the old panel is compared; nothing is read through it after the rebuild.
    EXPECT_NE(again, skills);
    EXPECT_EQ(again->currentIndex, 1);
    EXPECT_FALSE(again->skillButtons[1].Get()->IsInteractable());
}

TEST(SelectCard, AnOutOfRangeSkillIndexIsClampedToTheVariants) {
    Screen s(1, 0, 4);
    auto* rec = s.dm->GetUnlockCharactersData()[0];
    // Set before Open, so the clamp takes place while the panel is built: n variants give n - 1.
    rec->skillIndex = 9;
    s.Open();
    auto* skills = s.m->CardsContent()[0].Get()->GetComponent<SelectSkillManager>();
    const int last = static_cast<int>(skills->skillButtons.size()) - 1;
    EXPECT_EQ(skills->currentIndex, last);
    skills->SelectSkill(7);
    // SelectSkill ignores a bad index where Open clamps it. A clamped -1 would have moved the
    // choice to variant 0.
    skills->SelectSkill(-1);
    EXPECT_EQ(skills->currentIndex, last) << "a bad index changes nothing";
}

TEST(SelectCard, RebuildingSendsCardsBackAndLeavesNothingPointingAtOldObjects) {
    Screen s(3, 0, 4);
    s.Open();
    Screen::Click(Obj(s.Button(0)));
    Screen::Click(Obj(s.Button(2)));
    s.Step(2);  // one still in flight
    s.dm->SetSelectedCardsID({s.Button(0)->id, s.Button(2)->id});
    s.dm->SetCardBarNum(5);
    s.dm->UpdateTargetCharacterCardUnLock(s.dm->GetCharactersData()[6]->id, true);
    // The rebuild meets three changes at once: cards still on the move after 2 frames of a flight
    // of about 6, a bar of five slots instead of four, and a fourth character.
    s.Open();
    s.Step(12);
    EXPECT_EQ(s.m->slotCount(), 5);
    EXPECT_EQ(s.m->CharacterButtons().size(), 4u);
    // These are handles, so one that still meant an object destroyed in the rebuild would read
    // null here.
    for (auto& h : s.m->SelectedCards())
        EXPECT_NE(h.Get(), nullptr);
    EXPECT_EQ(s.m->selectedCount(), 2);
    // The expected ids come from the record and not from the buttons, whose number has changed
    // since the cards were chosen.
    const int first = s.dm->GetSelectedCardsID()[0], second = s.dm->GetSelectedCardsID()[1];
    EXPECT_EQ(s.SlotIds(), (std::vector<int>{first, second, 0, 0, 0}));
    EXPECT_EQ(s.CardsUnder(0), 1);
    EXPECT_EQ(s.CardsUnder(1), 1);
}

TEST(SelectCard, MoreSlotsInTheRecordThanTenBuildTen) {
    Screen s(2, 0, 4);
    // Written straight into the field and not through SetCardBarNum, so that the screen meets the
    // 14 as it stands and has to apply the limit itself.
    s.dm->playerData.cardBarNum = 14;
    s.Open();
    EXPECT_EQ(s.m->slotCount(), 10);
    EXPECT_EQ(s.dm->playerData.cardBarNum, 14) << "the record keeps its value";
}

TEST(SelectCard, TheHintWaitsFourSecondsFadesForThreeAndRestartsOnASecondHint) {
    Screen s(1, 0, 4);
    s.Open();
    auto* text = s.m->hintPanel.Get()->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    const float a0 = text->color.a;
    s.m->ShowHint();
    s.Step(4 * 60);
    EXPECT_FLOAT_EQ(text->color.a, a0);
    // 90 frames are 1.5 s, half of the three-second fade, so about half the alpha is left.
    s.Step(90);
    EXPECT_NEAR(text->color.a, a0 * 0.5f, 0.05f);
    s.m->ShowHint();
    EXPECT_FLOAT_EQ(text->color.a, a0) << "full again at once";
    engine::Time::SetTimeScale(0);
    // At time scale 0 these 600 frames add no game time. Had they counted, the hint would have
    // closed after 420 of them.
    s.Step(600);
    EXPECT_TRUE(s.m->hintPanel.Get()->activeSelf()) << "the hint runs on game time";
    // The scale is a static setting; left at 0, the hint would never run on to its end.
    engine::Time::SetTimeScale(1);
    // Wait and fade take 240 + 180 = 420 frames. This stops at 415, with the hint still shown, and
    // the next 10 frames carry it past the end.
    s.Step(4 * 60 + 3 * 60 - 5);
    EXPECT_TRUE(s.m->hintPanel.Get()->activeSelf());
    s.Step(10);
    EXPECT_FALSE(s.m->hintPanel.Get()->activeSelf());
}

}  // namespace
