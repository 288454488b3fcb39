/*
 * Plays battles frame by frame and checks how the game manager, the battle's progress, the
 * player's saved data, the generators' power and the input act on each other. Tests of a full
 * battle build a RealBattle, which opens a scene with autostart and steps it, and call ToFighting
 * where they need the waves to have begun. The GameManagerLife tests do without a battle and put a
 * manager, at most with a GameTest, into a bare Engine. The managers are singletons reached
 * through Instance(), so a battle has to be opened and stepped before they are used.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/render/render_system.h"
#include "engine/resources/json.h"
#include "game/battle/battle_launch.h"
#include "game/battle/game_manager.h"
#include "game/battle/game_progress_manager.h"
#include "game/battle/game_test.h"
#include "game/battle/spawn_enemy_manager.h"
#include "game/data/data_manager.h"
#include "game/economy/power_manager.h"
#include "tests/game/battle/battle_flow_fixture.h"
#include "tests/support/temp_dir.h"

using namespace engine;
using battletest::kDt;

namespace {

// A real battle scene with the player's data in a fresh folder.
struct RealBattle {
    // Declared before the engine, so it is destroyed after it and the folder object outlives the
    // whole engine teardown.
    testsupport::TempDir data;
    std::unique_ptr<Engine> e;
    explicit RealBattle(int scene = 1, int level = 1) {
        // Set before the engine and the scene exist, so that player data read while the battle
        // opens comes from this folder and not from an earlier test's.
        Application::SetPersistentDataPath(data.path());
        e = std::make_unique<Engine>();
        if (RenderSystem* rs = RenderSystem::Current()) rs->SetDrawingEnabled(false);  // logic only: fast
        EXPECT_TRUE(battlelaunch::OpenBattle(scene, level, /*autostart=*/true));
        e->Step(2);
    }
    // Both accessors dereference Instance() directly, so they may be called only while the
    // battle's managers exist; the two steps in the constructor come first for that reason.
    GameProgressManager& gpm() { return *GameProgressManager::Instance(); }
    DataManagement::DataManager& dm() { return *DataManagement::DataManager::Instance(); }
    // Gives up after 60 * 20 = 1200 frames, so a battle that never starts its waves fails instead
    // of hanging. The ASSERT returns from this helper only: the failure is recorded, but the
    // calling test goes on.
    void ToFighting() {
        for (int i = 0; i < 60 * 20 && gpm().state() != BattleState::Waves; ++i)
            e->Frame(kDt);
        ASSERT_EQ(gpm().state(), BattleState::Waves);
    }
    // Reads the file on disk rather than asking the data manager, so a check on the text proves
    // that the record was really written out.
    std::string SaveText() const {
        std::string text;
        ReadTextFile(data.path() + "/KPDPlayerData.json", text);
        return text;
    }
};

TEST(GameManagerLife, OneInstanceSurvivesAndLaterCopiesRemoveThemselves) {
    Engine e;
    // The builder adds a new GameManager at each load, so the second load puts a copy beside the
    // surviving one, which is the case under test.
    e.scenes().Register("withManager", [](Scene& s) {
        s.CreateObject("GameManager")->AddComponent<GameManager>();
        return true;
    });
    // Set to a different value first, so the 60 read below can only come from the manager.
    Application::SetTargetFrameRate(30);
    e.scenes().LoadScene("withManager");
    e.Step(2);
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    first->SetTimeScale(2);
    e.scenes().LoadScene("withManager");
    e.Step(2);
    EXPECT_EQ(GameManager::Instance(), first) << "survives the scene change";
    EXPECT_EQ(first->TimeScale(), 2) << "and keeps its remembered speed";
    // Null also means that the survivor itself is not held in the active scene; reach it through
    // Instance(), not by name.
    EXPECT_EQ(e.scenes().activeScene()->FindByName("GameManager"), nullptr) << "the new copy removed itself";
}

TEST(GameManagerLife, SpeedValuesAreSane) {
    Engine e;
    auto* gm = CreateObject("GameManager")->AddComponent<GameManager>();
    gm->SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 1);
    gm->SetTimeScale(2);
    // Pausing stops the clock but keeps the chosen speed of 2, which RestoreTimeScale then puts
    // back.
    gm->PauseGame();
    EXPECT_TRUE(gm->IsPaused());
    EXPECT_EQ(gm->TimeScale(), 2);
    gm->RestoreTimeScale();
    EXPECT_EQ(Time::timeScale(), 2);
    EXPECT_FALSE(gm->IsPaused());
}

TEST(GameManagerLife, TheDevelopmentSpeedOverridesPauseWhileItExists) {
    Engine e;
    auto* gm = CreateObject("GameManager")->AddComponent<GameManager>();
    SceneObject* dev = CreateObject("GameTest");
    dev->AddComponent<GameTest>()->timeScale = 30;  // kept within 1..10
    // The pause comes before the frames, so reading 10 afterwards shows that the running GameTest
    // took the clock back from it.
    gm->PauseGame();
    e.Step(2);
    EXPECT_EQ(Time::timeScale(), 10);
    Destroy(dev);
    // A frame passes after the Destroy before the next pause; with no GameTest left, that pause
    // holds at 0.
    e.Step(1);
    gm->PauseGame();
    e.Step(2);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST(GameManagerLife, QuitWithoutADataManagerSavesNothing) {
    testsupport::TempDir data;
    Application::SetPersistentDataPath(data.path());
    Engine e;
    CreateObject("GameManager")->AddComponent<GameManager>();
    e.Step(2);
    // The folder started empty, so the failed read below means that quitting wrote no save file.
    e.Quit();
    std::string text;
    EXPECT_FALSE(ReadTextFile(data.path() + "/KPDPlayerData.json", text));
}

TEST(VictoryRecord, WinningTheHighestLevelUnlocksTheNextAndIsRecordedAtOnce) {
    RealBattle b(1, 1);
    b.ToFighting();
    ASSERT_EQ(b.dm().GetCurrentGameLevel(), 1);
    // Taken as a baseline, so the checks measure the gain: three new stars after the win, and
    // still three after the button, not six.
    const int starsBefore = b.dm().GetNumOfStar();
    b.gpm().GameVictory();
    EXPECT_EQ(b.gpm().victoryStars(), 3) << "all six generators still run";
    EXPECT_EQ(b.dm().GetCurrentGameLevel(), 2);
    EXPECT_EQ(b.dm().GetSelectedLevelStarNum(), 3);
    EXPECT_EQ(b.dm().GetNumOfStar(), starsBefore + 3);
    const std::string saved = b.SaveText();
    EXPECT_NE(saved.find("\"gameLevel\""), std::string::npos)
        << "written to the save without pressing the button";
    b.gpm().VictoryAndReturn();
    EXPECT_EQ(b.dm().GetCurrentGameLevel(), 2) << "the button's recording changes nothing more";
    EXPECT_EQ(b.dm().GetNumOfStar(), starsBefore + 3);
}

TEST(VictoryRecord, AnEarlierLevelOrFewerStarsChangeNothing) {
    RealBattle b(1, 1);
    // The better record is put in place before the fight: level 3 with three stars. The win below
    // brings two, and neither the level, the recorded stars nor the total may move.
    b.dm().SetSelectedGameLevelIndex(3);
    b.dm().UpdateSelectedLevelStarsNum(3);
    const int stars = b.dm().GetNumOfStar();
    b.ToFighting();
    auto* power = PowerManager::Instance();
    power->UpdateElectricViews(0, 100, false);
    power->UpdateElectricViews(1, 100, false);  // four of six left: two stars
    b.gpm().GameVictory();
    EXPECT_EQ(b.gpm().victoryStars(), 2);
    EXPECT_EQ(b.dm().GetCurrentGameLevel(), 3);
    EXPECT_EQ(b.dm().GetSelectedLevelStarNum(), 3);
    EXPECT_EQ(b.dm().GetNumOfStar(), stars);
}

TEST(WiredBattle, GeneratorsGoneDarkLoseTheBattleOnceAndStopTheWaves) {
    RealBattle b(1, 1);
    b.ToFighting();
    auto* power = PowerManager::Instance();
    // The six generators hold 600 in total, so 150 each is more than an average share and also
    // covers a loss larger than what is left.
    for (int i = 0; i < 6; ++i)
        power->UpdateElectricViews(i, 150, false);
    EXPECT_EQ(b.gpm().state(), BattleState::Failure);
    EXPECT_TRUE(SpawnEnemyManager::Instance()->isStopped());
    b.gpm().GameVictory();
    b.e->Step(600);
    EXPECT_EQ(b.gpm().state(), BattleState::Failure) << "an empty field afterwards wins nothing";
    // Still 0 because the battle was lost before the first wave, and a stopped spawner sends none
    // in the 600 frames that follow.
    EXPECT_EQ(SpawnEnemyManager::Instance()->wavesSent(), 0);
    power->UpdateElectricViews(7, 10, false);  // out of range: ignored
    EXPECT_EQ(power->GetLevelStarsNum(), 0);
}

TEST(WiredBattle, StarsFollowTheRunningGenerators) {
    RealBattle b(1, 1);
    auto* power = PowerManager::Instance();
    // One star for each full pair of running generators: with 5 running it is 5 / 2 = 2, with 1
    // running it is 0.
    const int expected[] = {3, 2, 2, 1, 1, 0, 0};  // after 0..6 generators went dark
    for (int dark = 0; dark <= 6; ++dark) {
        if (dark > 0) power->UpdateElectricViews(dark - 1, 100, false);
        EXPECT_EQ(power->GetLevelStarsNum(), expected[dark]) << dark << " dark";
    }
}

TEST(WiredBattle, WalkersReachTheGeneratorsWithoutDefenders) {
    RealBattle b(1, 1);
    b.ToFighting();
    auto* spawner = SpawnEnemyManager::Instance();
    const std::vector<int> before = PowerManager::Instance()->currentPower();
    // Real walkers are slow: the first reaches the generators a few minutes in.
    for (int i = 0; i < 60 * 400 && PowerManager::Instance()->totalPower() == 600; ++i)
        b.e->Frame(kDt);
    EXPECT_GT(spawner->wavesSent(), 0);
    EXPECT_LT(PowerManager::Instance()->totalPower(), 600) << "a walker drained its row's generator";
    EXPECT_EQ(before.size(), 6u);
}

TEST(BattleKeys, SpacePausesFTogglesTheSpeedEscOpensThePanel) {
    RealBattle b(1, 1);
    b.ToFighting();
    InputFeed& feed = *Input::feed();
    // The speed is raised first, so the second Space has to bring back 2 and not merely the normal
    // 1.
    feed.PressKey(Key::F);
    b.e->Step(2);
    EXPECT_EQ(Time::timeScale(), 2);
    feed.PressKey(Key::Space);
    b.e->Step(2);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(b.gpm().isPaused());
    feed.PressKey(Key::Space);
    b.e->Step(2);
    EXPECT_EQ(Time::timeScale(), 2);
    feed.PressKey(Key::Escape);
    b.e->Step(2);
    EXPECT_TRUE(b.e->scenes().activeScene()->Find("Canvas/PauseView")->activeSelf());
    b.gpm().GameFailure();
    // The panel is already open here, so an Escape that still worked could lift the pause; the
    // pause has to outlast this press.
    feed.PressKey(Key::Escape);
    b.e->Step(2);
    EXPECT_TRUE(b.gpm().isPaused()) << "keys do nothing once the battle is over";
}

TEST(BattleButtons, TheSpeedAndPauseButtonsWorkByClick) {
    RealBattle b(1, 1);
    b.ToFighting();
    InputFeed& feed = *Input::feed();
    // Clicks are screen points on 1280 x 720 with y growing upwards: this one is (1144, 670), the
    // pause button (1230, 670). They must follow the buttons if the layout moves.
    feed.Click({1280 - 100 - 36, 720 - 14 - 36});  // the speed toggle, top right
    b.e->Step(4);
    EXPECT_EQ(b.gpm().timeScale, 2);
    feed.Click({1280 - 14 - 36, 720 - 14 - 36});  // pause
    b.e->Step(4);
    EXPECT_TRUE(b.gpm().isPaused());
    feed.Click({640, 360 + 50});  // "continue", in the middle of the pause panel
    b.e->Step(4);
    EXPECT_FALSE(b.gpm().isPaused());
    EXPECT_EQ(Time::timeScale(), 2);
}

}  // namespace
