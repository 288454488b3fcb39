// A new player's road through the front end, driven by clicks and drags alone: the home
// menu, the award, the carousel, the level page, into the battle and back to the page.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/battle/game_progress_manager.h"
#include "game/data/data_manager.h"
#include "game/data/player_data_json.h"
#include "game/frontend/select_game_scene_manager.h"
#include "tests/game/frontend/frontend_test_support.h"

using DataManagement::DataManager;
using fetest::FrontWorld;

TEST(FrontEndJourney, FromTheHomeMenuIntoTheFirstBattleAndBackToItsPage) {
    FrontWorld w;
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

    // The battle itself is played elsewhere; here it is simply won.
    w.Step(30);
    GameProgressManager* battle = GameProgressManager::Instance();
    ASSERT_NE(battle, nullptr);
    battle->GameVictory();
    const int stars = battle->victoryStars();
    w.Step(90);
    w.Click("Canvas/GameVictoryView/VictoryButton");
    ASSERT_TRUE(w.WaitForSceneChange());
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
    EXPECT_TRUE(saved.isGetComAwards5);
}
