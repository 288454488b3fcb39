#include "tests/game/battle/battle_flow_fixture.h"

#include "game/battle/standin_scene_loader.h"
#include "game/battle/standin_select_card.h"
#include "game/battle/standin_spawner.h"

using namespace engine;

namespace battletest {

bool BuildFlowScene(Scene& scene) {
    SceneObject* root = scene.CreateObject("Battle");
    SceneObject* gmObj = scene.CreateObject("GameManager");
    gmObj->AddComponent<GameManager>();
    SceneObject* cam = scene.CreateObject("V_Camera");
    SceneObject* ui = scene.CreateObject("Canvas");
    auto make = [&](const char* name, SceneObject* parent) {
        return scene.CreateObject(name, parent ? &parent->transform() : nullptr);
    };
    SceneObject* endGame = make("EndGame_YC", ui);
    SceneObject* handle = make("HandleView", endGame);
    SceneObject* speed = make("TimeScaleButton", handle);
    make("Normal", speed);
    make("Double", speed);
    SceneObject* pause = make("PauseView", ui);
    SceneObject* failure = make("FailureView", ui);
    SceneObject* failureText = make("FailureText", failure);
    failureText->transform().SetLocalPosition({0, 40, 0});
    SceneObject* failureButton = make("FailureButton", failure);
    SceneObject* victory = make("VictoryView", ui);
    SceneObject* gold = make("GV_JSCS", victory);

    SceneObject* select = make("SelectCard", ui);
    SceneObject* selecting = make("SelectingView", select);
    SceneObject* bar = make("BarView", select);
    auto* sc = select->AddComponent<StandinSelectCard>();
    sc->selectingCardView.Reset(selecting);
    sc->selectedCardView.Reset(bar);

    SceneObject* spawner = make("Spawner", root);
    spawner->SetActive(false);
    spawner->AddComponent<StandinSpawner>();

    auto* gpm = make("GameProgressManager", root)->AddComponent<GameProgressManager>();
    gpm->targetLevelName = "TestBattle";
    gpm->V_Camera.Reset(cam);
    gpm->handleView.Reset(handle);
    gpm->pauseView.Reset(pause);
    gpm->spawnEnemyController.Reset(spawner);
    gpm->gameFailureView.Reset(failure);
    gpm->gameFailureTest.Reset(failureText);
    gpm->gameFailureButton.Reset(failureButton);
    gpm->gameVictoryView.Reset(victory);
    gpm->GV_JSCS.Reset(gold);
    gpm->endGame_YC.Reset(endGame);
    gpm->timeScaleButton.Reset(speed);
    return true;
}

FlowFixture::FlowFixture(bool withLoader) {
    e.scenes().Register("TestBattle", BuildFlowScene);
    if (withLoader) StandinSceneLoader::EnsureCreated();
    e.scenes().LoadScene("TestBattle");
    e.Frame(kDt);  // the switch happens at the end of this frame
    e.Frame(kDt);  // Start: the battle begins
}

void FlowFixture::RunToFighting() {
    RunUntil([&] { return gpm().state() == BattleState::CardSelection; });
    StandinSelectCard::Instance()->StartGame();
    RunUntil([&] { return gpm().state() == BattleState::Countdown; });
}

}  // namespace battletest
