// A new player's road, driven by the pointer alone: the home menu, the award, the carousel, the
// level page, the card selection, the first battle fought to its end, and back to the page.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/battle/cell_manager.h"
#include "game/battle/game_progress_manager.h"
#include "game/cards/card.h"
#include "game/cards/card_template.h"
#include "game/cards/select_card_button.h"
#include "game/cards/select_card_manager.h"
#include "game/characters/character.h"
#include "game/data/data_manager.h"
#include "game/data/player_data_json.h"
#include "game/economy/money_manager.h"
#include "game/frontend/select_game_scene_manager.h"
#include "tests/game/frontend/frontend_test_support.h"
#include "tests/game/frontend/pointer_player.h"

using CardManagement::CardState;
using CardManagement::SelectCardManager;
using DataManagement::DataManager;
using fetest::FrontWorld;
using fetest::PointerPlayer;

namespace {

constexpr const char* kHandleView = "Canvas/EndGame_YC/HandleView";
// The player looks at the field this often (frames); a real hand is no quicker.
constexpr int kLookEvery = 6;
// Far more than the battle needs at double speed; a battle still running then is a failure.
constexpr uint64_t kBattleFrameCap = 40000;
constexpr uint64_t kBattleSeed = 20250101;

bool StepUntil(FrontWorld& w, int maxFrames, auto done) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        w.Step(1);
    }
    return done();
}

int Money() {
    const MoneyManager* m = MoneyManager::Instance();
    return m ? m->AmountOfMoney() : -1;
}

// Home menu to the first battle's card selection, by clicks and drags.
void WalkToTheFirstBattle(FrontWorld& w) {
    w.Open("GameScene_Home");
    ASSERT_TRUE(w.Shown("Canvas/Notices/Row/ComAwards"));
    w.Click("Canvas/Notices/Confirm");
    w.Click("Canvas/Menu/Start");
    ASSERT_TRUE(w.WaitForSceneChange());
    ASSERT_EQ(w.ActiveScene(), "GameScene_SL");

    // A look at the next chapter (locked) and back again, by dragging.
    SelectGameSceneManager* carousel = SelectGameSceneManager::Instance();
    const float step = carousel->EntryStep();
    w.Drag({900, 420}, {900 - step, 420}, 60);
    for (int i = 0; i < 300 && !carousel->isSnapped; ++i)
        w.Step(1);
    EXPECT_EQ(carousel->currentItemIndex, 1);
    EXPECT_FALSE(w.Shown("Canvas/Open"));
    w.Drag({300, 420}, {300 + step, 420}, 60);
    for (int i = 0; i < 300 && !carousel->isSnapped; ++i)
        w.Step(1);
    ASSERT_EQ(carousel->currentItemIndex, 0);
    ASSERT_TRUE(w.Shown("Canvas/Open"));
    w.Click("Canvas/Open");
    ASSERT_TRUE(w.WaitForSceneChange());
    ASSERT_EQ(w.ActiveScene(), "GameScene_1");

    w.Click("LevelPage/Levels/Level1");
    w.Click("LevelPage/Introductions/Intro1/StartButton");
    ASSERT_TRUE(w.WaitForSceneChange());
    ASSERT_EQ(w.ActiveScene(), "GameScene_FrontYard");
    DataManager* dm = DataManager::Instance();
    EXPECT_EQ(dm->currentSceneIndex, 1);
    EXPECT_EQ(dm->currentLevelIndex, 1);
    EXPECT_EQ(dm->GetPlaceModeIndex(), 0) << "a fresh save places by drag";
}

// Clicks the button of `id` on the selection screen and checks that the card lands in `slot`.
void ChooseCard(FrontWorld& w, int id, int slot) {
    SelectCardManager* sel = SelectCardManager::Instance();
    ASSERT_NE(sel, nullptr);
    CardManagement::CardButton* button = sel->ButtonOf(id);
    ASSERT_NE(button, nullptr) << "no button for card " << id;
    w.Click(&button->gameObject());
    w.Step(10);  // the card's flight to its slot
    CardManagement::CardTemplate* card = sel->CardInSlot(slot);
    ASSERT_NE(card, nullptr) << "card " << id << " did not reach slot " << slot;
    EXPECT_EQ(card->ID(), id);
    EXPECT_EQ(card->transform().parent(), sel->SlotTransform(slot));
    EXPECT_TRUE(card->gameObject().activeInHierarchy());
    EXPECT_TRUE(button->GetIsSelected());
}

}  // namespace

TEST(FrontEndJourney, ANewPlayerWinsTheFirstBattleByPointerAndFindsTheNextDayOpen) {
    // The same battle every run, whatever ran before it in this process: waves, drops and
    // pickups all draw from the one generator.
    engine::Random::Seed(kBattleSeed);
    FrontWorld w;
    WalkToTheFirstBattle(w);
    if (HasFatalFailure()) return;

    // The card selection opens after the enemy preview.
    SelectCardManager* sel = nullptr;
    ASSERT_TRUE(StepUntil(w, 900, [&] {
        sel = SelectCardManager::Instance();
        return sel && sel->selectingCardView.Get() && sel->selectingCardView.Get()->activeInHierarchy();
    })) << "the card selection never opened";
    w.Step(2);  // drawn once before the player can aim at it
    engine::SceneObject* start = sel->startGameButton.Get();
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->GetComponent<engine::Button>()->IsInteractable()) << "nothing chosen yet";
    ChooseCard(w, PointerPlayer::kShooterId, 0);
    ChooseCard(w, PointerPlayer::kLobberId, 1);
    if (HasFatalFailure()) return;
    EXPECT_EQ(sel->CardInSlot(2), nullptr);
    w.Step(1);
    ASSERT_TRUE(start->GetComponent<engine::Button>()->IsInteractable());
    w.Click(start);

    // The camera pans back, the operation panel comes, money starts to fall.
    ASSERT_TRUE(StepUntil(w, 600, [&] { return w.Shown(kHandleView); })) << "the battle never began";
    EXPECT_FALSE(sel->selectingCardView.Get()->activeInHierarchy());
    const int startingMoney = Money();
    EXPECT_EQ(startingMoney, 100);
    w.Click(std::string(kHandleView) + "/TimeScaleButton");
    ASSERT_EQ(engine::Time::timeScale(), 2.f) << "the speed toggle did not double the speed";
    EXPECT_TRUE(w.Shown(std::string(kHandleView) + "/TimeScaleButton/Double"));

    PointerPlayer player(w);
    const int shooterSlot = player.SlotOf(PointerPlayer::kShooterId);
    ASSERT_EQ(shooterSlot, 0);
    EXPECT_FALSE(player.IsLit(shooterSlot)) << "every card starts the battle cooling";

    // First milestone: the shooter, lit once it has cooled (before the first pickup can land),
    // dragged onto a cell, stands there and is paid once.
    ASSERT_TRUE(StepUntil(w, 1200, [&] { return player.IsLit(shooterSlot); })) << "the shooter never lit up";
    CellManager* cell = player.TargetFor(shooterSlot);
    ASSERT_NE(cell, nullptr);
    ASSERT_FALSE(cell->GetIsUsedOrNot());
    const int price = player.CardIn(shooterSlot)->card()->needAmountOfMoney;
    EXPECT_EQ(price, 100);
    const int before = Money();
    player.DragCardOnto(shooterSlot, *cell);
    ASSERT_TRUE(cell->GetIsUsedOrNot()) << "the drag did not place the shooter";
    const auto* placed =
        cell->transform().GetChild(0)->gameObject().GetComponent<CharacterManagement::Character>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->CardID(), PointerPlayer::kShooterId);
    EXPECT_EQ(Money(), before - price);
    EXPECT_EQ(player.CardIn(shooterSlot)->card()->cardState, CardState::Cooling);
    EXPECT_FALSE(player.IsLit(shooterSlot));

    // Second milestone: a hold swept over the first pickups raises the counter.
    ASSERT_TRUE(StepUntil(w, 1200, [&] { return !player.Pickups().empty(); })) << "no money ever fell";
    const int beforeSweep = Money();
    ASSERT_GT(player.SweepPickups(), 0);
    EXPECT_TRUE(StepUntil(w, 180, [&] { return Money() > beforeSweep; })) << "the sweep collected nothing";
    EXPECT_EQ((Money() - beforeSweep) % 50, 0);

    // The battle, fought by pointer until it ends one way or the other.
    GameProgressManager* battle = GameProgressManager::Instance();
    ASSERT_NE(battle, nullptr);
    const int starsBefore = DataManager::Instance()->GetNumOfStar();
    const auto over = [&] { return w.Shown("Canvas/GameVictoryView") || w.Shown("Canvas/GameFailureView"); };
    const uint64_t fightFrom = engine::Time::frameCount();
    while (!over() && engine::Time::frameCount() - fightFrom < kBattleFrameCap) {
        player.Turn();
        w.Step(kLookEvery);
    }
    ASSERT_TRUE(w.Shown("Canvas/GameVictoryView"))
        << (w.Shown("Canvas/GameFailureView") ? "the battle was lost" : "the battle never ended") << " after "
        << player.placements() << " placements, " << player.sweeps() << " sweeps and " << player.wavesCalled()
        << " waves called early";
    EXPECT_GE(player.placements(), 6);
    const int stars = battle->victoryStars();
    EXPECT_GE(stars, 1);

    // The panel grows in, its button records the day and leads back to the level page.
    w.Step(90);
    w.Click("Canvas/GameVictoryView/VictoryButton");
    ASSERT_TRUE(w.WaitForSceneChange());
    EXPECT_EQ(engine::Time::timeScale(), 1.f) << "leaving the battle resets the speed";
    if (w.ActiveScene() == "GameScene_SL") {  // a return by the chapters
        w.Step(5);
        w.Click("Canvas/Open");
        ASSERT_TRUE(w.WaitForSceneChange());
    }
    ASSERT_EQ(w.ActiveScene(), "GameScene_1");
    EXPECT_TRUE(w.Shown("LevelPage/Levels/Level1/Completed"));
    EXPECT_FALSE(w.Shown("LevelPage/Levels/Level2/Lock"));
    EXPECT_TRUE(w.Find("LevelPage/Levels/Level2")->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_TRUE(w.Shown("LevelPage/Introductions/Intro2")) << "the newly opened day is introduced";

    DataManagement::PlayerData saved;
    const std::string path = DataManager::PathCombine(DataManager::filePath);
    ASSERT_EQ(DataManagement::PlayerDataJson::Parse(fetest::ReadFile(path), saved).status,
              DataManagement::PlayerDataJson::Status::Ok);
    EXPECT_EQ(saved.gameLevel[0], 2);
    EXPECT_EQ(saved.levelStars[0], stars);
    EXPECT_EQ(saved.starNum, starsBefore + stars);
    EXPECT_EQ(saved.selectedCardsID, (std::vector<int>{PointerPlayer::kShooterId, PointerPlayer::kLobberId}));
    EXPECT_TRUE(saved.isGetComAwards5);
}
