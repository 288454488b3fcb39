/*
 * Tests the page that lists ten levels, from what the player's saved progress makes it show to
 * what its buttons and Escape lead to. The fixture opens the home scene first to get a
 * DataManager, a test then writes progress into it, and OpenPage opens the page that reads it.
 * That order matters: progress is set before the page is opened. The small helpers turn a level's
 * index into object paths and read back its button, mark, lock and stars. A last test skips the
 * home scene to see the page without any data.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/silent_audio_backend.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"
#include "game/frontend/game_level_manager.h"
#include "game/frontend/scene_load_manager.h"
#include "tests/game/frontend/frontend_test_support.h"

using DataManagement::DataManager;
using fetest::FrontWorld;

namespace {

class LevelPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Open("GameScene_Home");
        w.Click("Canvas/Notices/Confirm");
        dm = DataManager::Instance();
        ASSERT_NE(dm, nullptr);
    }
    void OpenPage(int scene = 1) {
        w.Open("GameScene_" + std::to_string(scene));
        page = w.Find("LevelPage")->GetComponent<GameLevelManager>();
        ASSERT_NE(page, nullptr);
    }
    // Helpers take an index from 0 while object names count from 1, so Level(0) is
    // "LevelPage/Levels/Level1".
    std::string Level(int i) const { return "LevelPage/Levels/Level" + std::to_string(i + 1); }
    std::string Intro(int i) const { return "LevelPage/Introductions/Intro" + std::to_string(i + 1); }
    bool Clickable(int i) const { return w.Find(Level(i))->GetComponent<engine::Button>()->IsInteractable(); }
    bool Mark(int i) const { return w.Shown(Level(i) + "/Completed"); }
    bool Lock(int i) const { return w.Shown(Level(i) + "/Lock"); }
    // Reads activeSelf, not visibility in the hierarchy, so stars can be counted inside an
    // introduction that is closed. The test with all ten levels won depends on this.
    int LitStars(int i) const {
        int n = 0;
        for (int j = 1; j <= 3; ++j)
            n += w.Find(Intro(i) + "/Stars/Slot" + std::to_string(j) + "/Lit")->activeSelf();
        return n;
    }
    std::string TextOf(const std::string& path) const {
        return w.Find(path)->GetComponent<engine::Text>()->GetText();
    }

    FrontWorld w;
    DataManager* dm = nullptr;
    GameLevelManager* page = nullptr;
};

}  // namespace

TEST_F(LevelPageTest, ANewPlayerSeesTheFirstDayOpenAndTheRestLocked) {
    OpenPage(1);
    EXPECT_EQ(dm->currentSceneIndex, 1);
    EXPECT_TRUE(Clickable(0));
    EXPECT_FALSE(Mark(0));
    EXPECT_FALSE(Lock(0));
    for (int i = 1; i < 10; ++i) {
        EXPECT_FALSE(Clickable(i)) << i;
        EXPECT_FALSE(Mark(i)) << i;
        EXPECT_TRUE(Lock(i)) << i;
    }
    EXPECT_TRUE(w.Shown(Intro(0))) << "the highest open level is introduced";
    for (int i = 1; i < 10; ++i)
        EXPECT_FALSE(w.Shown(Intro(i)));
    EXPECT_EQ(LitStars(0), 0);
    EXPECT_EQ(TextOf(Level(0) + "/Number"), "1");
    EXPECT_EQ(TextOf(Intro(0) + "/Title"), "第1天(前院篇)");
    EXPECT_NE(TextOf(Intro(0) + "/Description").find("魔丁"), std::string::npos);
    EXPECT_EQ(TextOf("LevelPage/Title"), "前院篇");
}

TEST_F(LevelPageTest, AllTenWonShowsTenMarksNoLocksNoIntroductionAndTheStars) {
    // The array is indexed by page number minus one and holds the highest open level. 11 lies past
    // the tenth level, so all ten count as won and there is no open level left to introduce.
    dm->playerData.gameLevel[1] = 11;
    const int stars[10] = {3, 2, 1, 0, 3, 3, 2, 2, 1, 3};
    dm->currentSceneIndex = 2;
    for (int i = 0; i < 10; ++i) {
        // The star count goes to the level picked by currentSceneIndex and currentLevelIndex, so
        // both must be set before the call. The level index counts from 1.
        dm->currentLevelIndex = i + 1;
        dm->UpdateSelectedLevelStarsNum(stars[i]);
    }
    OpenPage(2);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(Clickable(i)) << i;
        EXPECT_TRUE(Mark(i)) << i;
        EXPECT_FALSE(Lock(i)) << i;
        EXPECT_FALSE(w.Shown(Intro(i))) << i;
        EXPECT_EQ(LitStars(i), stars[i]) << i;
    }
}

TEST_F(LevelPageTest, ALevelButtonOpensItsIntroductionAndStartOpensTheBattle) {
    // With 4 stored, levels 1 to 3 carry the mark and level 4 is open and introduced, which are
    // indices 2 and 3 below.
    dm->playerData.gameLevel[0] = 4;
    OpenPage(1);
    EXPECT_TRUE(w.Shown(Intro(3)));
    EXPECT_TRUE(Mark(2));
    EXPECT_FALSE(Mark(3));
    // Drops the sounds recorded so far, so that the count below covers just the next click.
    w.recorder().ClearRecords();
    w.Click(Level(1));
    EXPECT_TRUE(w.Shown(Intro(1)));
    EXPECT_FALSE(w.Shown(Intro(3)));
    EXPECT_EQ(w.PlaysOf("按钮点击"), 1u);
    w.Click(Level(6));  // locked: nothing opens
    EXPECT_TRUE(w.Shown(Intro(1)));

    w.Click(Intro(1) + "/StartButton");
    EXPECT_EQ(dm->currentLevelIndex, 2);
    ASSERT_TRUE(SceneLoadManager::Instance()->isLoading());
    EXPECT_EQ(SceneLoadManager::Instance()->targetScene(), "GameScene_FrontYard");
    EXPECT_TRUE(w.WaitForSceneChange());
    EXPECT_EQ(w.ActiveScene(), "GameScene_FrontYard");
    // The tables count from 0: page 1 is entry 0 and level 2 is entry 1, although
    // currentLevelIndex holds 2.
    EXPECT_EQ(dm->GetSelectedLevelData(), &(*dm->GetLevelsData()[0])[1]);
}

TEST_F(LevelPageTest, EscClosesTheIntroductionThenGoesBackToTheCarousel) {
    OpenPage(1);
    ASSERT_TRUE(w.Shown(Intro(0)));
    w.Press(engine::Key::Escape);
    EXPECT_FALSE(w.Shown(Intro(0)));
    // Shows that the first Escape was used up by the introduction and did not also start the way
    // back.
    EXPECT_FALSE(SceneLoadManager::Instance()->isLoading());
    w.Press(engine::Key::Escape);
    EXPECT_TRUE(w.WaitForSceneChange());
    EXPECT_EQ(w.ActiveScene(), "GameScene_SL");
}

TEST_F(LevelPageTest, TheCloseAndBackButtonsWork) {
    OpenPage(3);
    EXPECT_EQ(TextOf("LevelPage/Title"), "屋顶篇");
    w.Click(Intro(0) + "/CloseButton");
    EXPECT_FALSE(w.Shown(Intro(0)));
    w.Click("LevelPage/Back");
    EXPECT_TRUE(w.WaitForSceneChange());
    EXPECT_EQ(w.ActiveScene(), "GameScene_SL");
}

TEST(LevelPageAlone, WithoutADataManagerThePageStaysAsAuthored) {
    FrontWorld w;
    w.Open("GameScene_4");
    for (int i = 0; i < 10; ++i) {
        const std::string b = "LevelPage/Levels/Level" + std::to_string(i + 1);
        // A button that can be pressed while its lock is shown is the authored state; with data,
        // the page keeps the two apart, as the new player's test shows.
        EXPECT_TRUE(w.Find(b)->GetComponent<engine::Button>()->IsInteractable());
        EXPECT_TRUE(w.Shown(b + "/Lock"));
    }
    w.Click("LevelPage/Levels/Level3");
    EXPECT_TRUE(w.Shown("LevelPage/Introductions/Intro3"));
    w.Click("LevelPage/Introductions/Intro3/StartButton");
    EXPECT_EQ(w.ActiveScene(), "GameScene_4") << "no loader: the start button does nothing";
}
