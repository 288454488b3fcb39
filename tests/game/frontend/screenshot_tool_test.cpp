// Not a check: renders each menu screen to PNG files for a look by eye.
// Run with --gtest_also_run_disabled_tests --gtest_filter=*Screens* (LW_SHOTS=folder,
// LW_SHOT_SIZE=854x480 for another screen size).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/render_system.h"
#include "game/data/data_manager.h"
#include "tests/game/frontend/frontend_test_support.h"

// Walks through the menus in one world, so every picture depends on the steps before it: a panel
// left open would cover the next click.
TEST(MenuScreens, DISABLED_RenderEveryScreen) {
    const char* dirEnv = std::getenv("LW_SHOTS");
    const std::string dir = dirEnv ? dirEnv : "/tmp";
    int width = 1280, height = 720;
    // Text that does not match leaves the defaults in place, and "854" alone changes the width but
    // keeps the height at 720.
    if (const char* size = std::getenv("LW_SHOT_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
    fetest::FrontWorld w(true, width, height);
    auto shot = [&](const std::string& name) {
        // Forty frames let a panel or page settle before it is drawn.
        w.Step(40);
        ASSERT_NE(engine::RenderSystem::Current(), nullptr);
        EXPECT_TRUE(engine::RenderSystem::Current()->SaveScreenshot(dir + "/" + name + ".png"));
    };
    w.Open("GameScene_Home");
    shot("home_notices");
    w.Click("Canvas/Notices/Confirm");
    shot("home");
    w.Click("Canvas/Menu/CollectionButton");
    shot("home_collection");
    w.Click("Canvas/Collection/Panel/Tabs/EnemiesTab");
    shot("home_collection_enemies");
    w.Click("Canvas/Collection/Panel/Close");
    w.Click("Canvas/Menu/SettingsButton");
    shot("home_settings");
    w.Click("Canvas/Settings/Panel/Done");
    w.Press(engine::Key::Escape);
    shot("home_quit");
    w.Press(engine::Key::Escape);
    w.Click("Canvas/Menu/Start");
    // These 20 frames and the 40 inside shot make one second, about half of a scene change, so the
    // loading view is still up.
    w.Step(20);
    shot("loading");
    w.WaitForSceneChange();
    shot("carousel");
    w.Press(engine::Key::RightArrow);
    shot("carousel_locked");
    for (int i = 0; i < 4; ++i)
        w.Press(engine::Key::RightArrow);
    shot("carousel_coming");
    // Undoes the one and four steps to the right, which brings the carousel back to its first page
    // before Open is clicked.
    for (int i = 0; i < 5; ++i)
        w.Press(engine::Key::LeftArrow);
    w.Step(30);
    w.Click("Canvas/Open");
    w.WaitForSceneChange();
    shot("level_page");
    auto* dm = DataManagement::DataManager::Instance();
    // Six means five levels won and the sixth open. The loop gives levels 1 to 5 the star counts
    // 2, 3, 1, 2, 3, and the page is opened again afterwards to show them.
    dm->playerData.gameLevel[0] = 6;
    for (int level = 1; level <= 5; ++level) {
        dm->currentLevelIndex = level;
        dm->UpdateSelectedLevelStarsNum(level % 3 + 1);
    }
    w.Open("GameScene_1");
    w.Click("LevelPage/Levels/Level1");
    shot("level_page_done");
}
