/*
 * Plays the battle from its preparation to victory or failure in the small scene of FlowFixture,
 * checking the order of states, the waits, the panels and the game speed. Tests press buttons by
 * calling the managers directly, then run frames of kDt and read game time from Time, so waits are
 * measured in frames and not by the machine's clock. A scene switch replaces the scene's managers,
 * so after a reload they are fetched again through Instance().
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/battle/game_manager.h"
#include "game/battle/game_progress_manager.h"
#include "game/battle/spawn_enemy_manager.h"
#include "game/cards/card_template.h"
#include "game/cards/select_card_manager.h"
#include "game/frontend/scene_load_manager.h"
#include "tests/game/battle/battle_flow_fixture.h"

using namespace engine;
using battletest::FlowFixture;
using battletest::kDt;
using CardManagement::CardTemplate;
using CardManagement::SelectCardManager;

namespace {

// What the test sees on the first frame of a state; differences between two marks give the waits.
struct Mark {
    BattleState state;
    double time;
    Vec3 camera;
};

TEST(BattleFlow, PreparationRunsInOrderWithItsWaits) {
    FlowFixture f;
    SceneObject* cam = f.Find("V_Camera");
    std::vector<Mark> marks;
    float maxX = 0;
    bool pressed = false;
    double panStartTime = -1;
    // 30 s are ample: start is pressed after 12 s, and the pan back (1 s), the pause (1.5 s) and
    // the countdown (5 s) bring the waves at about 19.5 s.
    for (int i = 0; i < 60 * 30; ++i) {
        const BattleState s = f.gpm().state();
        if (marks.empty() || marks.back().state != s)
            marks.push_back({s, Time::time(), cam->transform().position()});
        maxX = std::max(maxX, cam->transform().position().x);
        // The first frame on which the camera has left x = 0, which separates the wait before the
        // pan from the pan itself.
        if (panStartTime < 0 && cam->transform().position().x > 0) panStartTime = Time::time();
        // Waits at the card selection for as long as the player takes.
        if (s == BattleState::CardSelection && !pressed && Time::time() > 12) {
            // The selection opens after about 4 + 1 + 0.5 = 5.5 s, so by now it has waited more
            // than 6 s with the camera resting on its mark.
            EXPECT_EQ(cam->transform().position().x, GameProgressManager::kPanRightX);
            SelectCardManager::Instance()->StartGame();
            pressed = true;
        }
        f.e.Frame(kDt);
    }
    // Asserted because marks up to index 5 are read below.
    ASSERT_EQ(marks.size(), 6u);
    const BattleState order[] = {BattleState::Idle,      BattleState::Preview,   BattleState::CardSelection,
                                 BattleState::ReturnPan, BattleState::Countdown, BattleState::Waves};
    for (size_t i = 0; i < marks.size(); ++i)
        EXPECT_EQ(marks[i].state, order[i]) << i;
    // The fixture's two starting frames are already on the clock, hence the 2 * kDt on top of the
    // 4 s.
    EXPECT_NEAR(panStartTime, 4.0 + 2 * kDt, 2 * kDt) << "4 s of preparation music before the pan";
    EXPECT_NEAR(marks[2].time - panStartTime, 1.0 + 0.5, 0.05) << "pan of 10 units at 10/s, then 0.5 s";
    EXPECT_EQ(maxX, GameProgressManager::kPanRightX) << "the pan stops on its mark";
    // Compared for equality, so the pan has to end on the stored position itself and not a
    // rounding error beside it.
    EXPECT_EQ(marks[4].camera, f.gpm().initialCameraPosition()) << "back exactly at the initial position";
    EXPECT_NEAR(marks[4].time - marks[3].time, 1.0 + 1.5, 0.05);
    EXPECT_NEAR(marks[5].time - marks[4].time, 5.0, 1.5 * kDt) << "waves 5 s after the operation panel";
    EXPECT_TRUE(f.Find("Canvas/EndGame_YC/HandleView")->activeSelf());
    EXPECT_TRUE(SpawnEnemyManager::Instance()->isStartSpwn);
    const CardTemplate* card = f.Card()->GetComponent<CardTemplate>();
    EXPECT_TRUE(card->enableState->activeSelf()) << "the cards in the bar are live for the battle";
    EXPECT_FALSE(card->disableState->activeSelf());
    EXPECT_FALSE(SelectCardManager::Instance()->selectingCardView->activeSelf());
    EXPECT_STREQ(f.gpm().StateLabel(), "fighting");
}

TEST(BattleFlow, OperationPanelIsHiddenDuringThePreparation) {
    FlowFixture f;
    EXPECT_FALSE(f.Find("Canvas/EndGame_YC/HandleView")->activeSelf());
    EXPECT_FALSE(f.Find("Canvas/PauseView")->activeSelf());
    EXPECT_FALSE(f.Find("Canvas/FailureView")->activeSelf());
    EXPECT_FALSE(f.Find("Canvas/VictoryView")->activeSelf());
    EXPECT_STREQ(f.gpm().StateLabel(), "preparing");
}

TEST(BattleFlow, SpeedToggleAlternatesWithItsIcons) {
    FlowFixture f;
    SceneObject* normal = f.Find("Canvas/EndGame_YC/HandleView/TimeScaleButton/Normal");
    SceneObject* fast = f.Find("Canvas/EndGame_YC/HandleView/TimeScaleButton/Double");
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_FALSE(fast->activeSelf());
    f.gpm().ToggleTimeScale();
    // The speed is held by the flow manager, by Time and by the GameManager, and a toggle has to
    // keep them in step.
    EXPECT_EQ(f.gpm().timeScale, 2);
    EXPECT_EQ(Time::timeScale(), 2);
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_TRUE(fast->activeSelf());
    f.gpm().ToggleTimeScale();
    EXPECT_EQ(f.gpm().timeScale, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(GameManager::Instance()->TimeScale(), 1);
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_FALSE(fast->activeSelf());
}

TEST(BattleFlow, PauseHoldsGameTimeAndContinueRestoresTheRememberedSpeed) {
    FlowFixture f;
    f.e.Step(10);
    // Double speed before the pause, so that a remembered speed can be told from a plain return to
    // 1.
    f.gpm().ToggleTimeScale();
    f.gpm().PauseGame();
    EXPECT_TRUE(f.Find("Canvas/PauseView")->activeSelf());
    const double t0 = Time::time();
    const BattleState s0 = f.gpm().state();
    // 600 frames would be 10 s even at normal speed, enough to pass the 4 s of music and the pan
    // if time were running.
    f.e.Step(600);
    EXPECT_EQ(Time::time(), t0);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(f.gpm().state(), s0) << "nothing of the preparation moves while paused";
    f.gpm().ContinueGame();
    EXPECT_FALSE(f.Find("Canvas/PauseView")->activeSelf());
    EXPECT_EQ(Time::timeScale(), 2) << "paused at double speed, continued at double speed";
}

TEST(BattleFlow, SpeedToggleWhilePausedChangesOnlyTheRememberedSpeed) {
    FlowFixture f;
    f.gpm().PauseGame();
    f.gpm().ToggleTimeScale();
    // The toggle goes into the GameManager's remembered speed; writing it to Time as well would
    // end the pause behind the open panel.
    EXPECT_EQ(Time::timeScale(), 0) << "still paused";
    EXPECT_EQ(GameManager::Instance()->TimeScale(), 2);
    f.gpm().TogglePause();
    EXPECT_EQ(Time::timeScale(), 2);
}

TEST(BattleFlow, RestartReloadsTheLevelAtNormalSpeed) {
    FlowFixture f;
    f.gpm().ToggleTimeScale();
    // A handle turns empty when its object is destroyed, which a raw pointer cannot show.
    Handle<GameProgressManager> before(&f.gpm());
    GameManager* gm = GameManager::Instance();
    f.gpm().RestartGame();
    EXPECT_EQ(Time::timeScale(), 1);
    SceneLoadManager* loader = SceneLoadManager::Instance();
    ASSERT_TRUE(loader->isLoading());
    EXPECT_EQ(loader->targetScene(), "TestBattle");
    EXPECT_FALSE(loader->IsLoadCompleted());
    // The loader switches behind its cover; the frame it does, the old battle is gone.
    EXPECT_GT(f.RunUntil([&] { return !before; }, 600), 0) << "the old scene is gone";
    ASSERT_NE(GameProgressManager::Instance(), nullptr);
    EXPECT_EQ(GameProgressManager::Instance()->state(), BattleState::Idle);
    // Two frames take the new battle from Idle to Preview.
    f.e.Step(2);
    EXPECT_EQ(GameProgressManager::Instance()->state(), BattleState::Preview) << "the new battle starts over";
    EXPECT_TRUE(loader->IsLoadCompleted()) << "the new battle tells the loader it is up";
    EXPECT_EQ(GameManager::Instance(), gm)
        << "the persistent manager survives; the scene's copy removed itself";
    EXPECT_EQ(GameManager::Instance()->TimeScale(), 1);
}

TEST(BattleFlow, RestartWithoutASceneLoaderOnlyResetsTheSpeed) {
    FlowFixture f(/*withLoader=*/false);
    f.gpm().ToggleTimeScale();
    Handle<GameProgressManager> before(&f.gpm());
    f.gpm().RestartGame();
    // Scene switches happen at the end of a frame, so one frame has to pass before the surviving
    // handle proves that nothing was reloaded.
    f.e.Frame(kDt);
    EXPECT_TRUE(before);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST(BattleFlow, FailureShowsItsButtonTwoSecondsLater) {
    FlowFixture f;
    f.RunToFighting();
    f.gpm().GameFailure();
    EXPECT_STREQ(f.gpm().StateLabel(), "failure");
    EXPECT_TRUE(f.Find("Canvas/FailureView")->activeSelf());
    EXPECT_FALSE(f.Find("Canvas/EndGame_YC")->activeSelf());
    EXPECT_EQ(f.Find("Canvas/FailureView/FailureText")->transform().localPosition(), Vec3(0, 40, 0));
    SceneObject* button = f.Find("Canvas/FailureView/FailureButton");
    EXPECT_FALSE(button->activeSelf());
    const double t0 = Time::time();
    const int frames = f.RunUntil([&] { return button->activeSelf(); }, 600);
    EXPECT_NEAR(Time::time() - t0, 2.0, 1.5 * kDt);
    // 2 s are about 120 frames, so this makes sure that the wait was played frame by frame and not
    // skipped by a jump of the clock.
    EXPECT_GT(frames, 100);
    EXPECT_TRUE(SpawnEnemyManager::Instance()->isStopped());
}

TEST(BattleFlow, FailureDuringCardSelectionCancelsThePreparation) {
    FlowFixture f;
    f.RunUntil([&] { return f.gpm().state() == BattleState::CardSelection; });
    f.gpm().GameFailure();
    // Start is pressed after the battle has already been lost and must not revive the preparation.
    SelectCardManager::Instance()->StartGame();
    // 12 s are longer than the rest of a live preparation (1 + 1.5 + 5 = 7.5 s) and than the 2 s
    // before the failure button, so anything still scheduled would have shown.
    f.e.Step(60 * 12);
    EXPECT_EQ(f.gpm().state(), BattleState::Failure);
    EXPECT_EQ(f.Find("V_Camera")->transform().position().x, GameProgressManager::kPanRightX) << "no pan back";
    EXPECT_FALSE(SpawnEnemyManager::Instance()->isStartSpwn);
    EXPECT_TRUE(f.Find("Canvas/FailureView/FailureButton")->activeSelf());
}

TEST(BattleFlow, TheFirstEndingWinsAndRunsOnce) {
    FlowFixture f;
    f.RunToFighting();
    f.gpm().GameVictory();
    SceneObject* panel = f.Find("Canvas/VictoryView");
    EXPECT_EQ(panel->transform().localScale(), Vec3(0.5f, 0.5f, 1));
    // 30 frames are half of the panel's growth of about one second. Its size now lies between 0.5
    // and 1, so a restarted panel would show as a fall back to 0.5.
    f.e.Step(30);
    const Vec3 grown = panel->transform().localScale();
    EXPECT_GT(grown.x, 0.5f);
    f.gpm().GameVictory();
    // The other ending is tried as well: the state stays Victory and the failure panel stays
    // hidden.
    f.gpm().GameFailure();
    EXPECT_EQ(panel->transform().localScale(), grown) << "a second victory does not restart the panel";
    EXPECT_EQ(f.gpm().state(), BattleState::Victory);
    EXPECT_FALSE(f.Find("Canvas/FailureView")->activeSelf());
    EXPECT_TRUE(f.Find("Canvas/VictoryView/GV_JSCS")->activeSelf());
    EXPECT_TRUE(f.gpm().resultRecorded()) << "recorded at once, not only by the panel's button";
    EXPECT_TRUE(SpawnEnemyManager::Instance()->isStopped());
}

TEST(BattleFlow, VictoryPanelGrowsInAboutOneSecondAndWaitsWhilePaused) {
    FlowFixture f;
    f.RunToFighting();
    f.gpm().PauseGame();
    f.gpm().GameVictory();
    SceneObject* panel = f.Find("Canvas/VictoryView");
    // 120 frames are twice the growing time, so a panel that ignored the pause would be at full
    // size by now.
    f.e.Step(120);
    EXPECT_EQ(panel->transform().localScale(), Vec3(0.5f, 0.5f, 1)) << "half size while paused";
    f.gpm().ContinueGame();
    const int frames = f.RunUntil([&] { return panel->transform().localScale().x >= 1; }, 600);
    // One second at 1/60 s a frame is 60 frames, with two to spare for where counting starts.
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_EQ(panel->transform().localScale(), Vec3(1, 1, 1));
}

TEST(BattleFlow, AMissingCardSelectionDoesNotStallTheBattle) {
    FlowFixture f;
    // Taken away before the preparation reaches the selection, so there is nobody left to press
    // start.
    Destroy(&SelectCardManager::Instance()->gameObject());
    // Without a selection the waits add up to about 5.5 + 7.5 = 13 s, well within these 20 s.
    const int frames = f.RunUntil([&] { return f.gpm().state() == BattleState::Waves; }, 60 * 20);
    EXPECT_GT(frames, 0);
    EXPECT_TRUE(Log::Contains("no card selection"));
}

TEST(BattleFlow, ReplacedSceneLeavesNoManagerBehind) {
    FlowFixture f;
    // Adds no objects, so a manager found after the switch could only be left over from the
    // battle.
    f.e.scenes().Register("Elsewhere", [](Scene&) { return true; });
    f.gpm().ReturnGameScene("Elsewhere");
    EXPECT_GT(f.RunUntil([] { return GameProgressManager::Instance() == nullptr; }, 600), 0);
    EXPECT_EQ(SpawnEnemyManager::Instance(), nullptr);
    EXPECT_EQ(SelectCardManager::Instance(), nullptr);
}

}  // namespace
