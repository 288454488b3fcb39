/*
 * Builds a battle scene in code and brings it to life for the flow tests. BuildFlowScene creates
 * the objects and then wires them into the handles of the managers. FlowFixture registers the
 * builder as "TestBattle", loads it and runs two frames, so a test begins with the battle already
 * under way; RunToFighting() carries on from there. Registration, loading and targetLevelName have
 * to use the same scene name, since a restart loads the level by that name.
 */
#include "tests/game/battle/battle_flow_fixture.h"

#include "game/battle/spawn_enemy_manager.h"
#include "game/cards/card_template.h"
#include "game/cards/select_card_manager.h"
#include "game/frontend/scene_load_manager.h"

using namespace engine;

namespace battletest {

bool BuildFlowScene(Scene& scene) {
    SceneObject* root = scene.CreateObject("Battle");
    SceneObject* gmObj = scene.CreateObject("GameManager");
    // Each load of the scene brings its own GameManager, which lets the restart test check that
    // the surplus copy goes away.
    gmObj->AddComponent<GameManager>();
    SceneObject* cam = scene.CreateObject("V_Camera");
    SceneObject* ui = scene.CreateObject("Canvas");
    // Names and parents form the paths the tests search for, such as
    // "Canvas/EndGame_YC/HandleView", so renaming or moving an object here breaks their Find
    // calls.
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
    // Not the origin, so that a test can tell whether the text is still in its place after a
    // failure.
    failureText->transform().SetLocalPosition({0, 40, 0});
    SceneObject* failureButton = make("FailureButton", failure);
    SceneObject* victory = make("VictoryView", ui);
    SceneObject* gold = make("GV_JSCS", victory);

    SceneObject* select = make("SelectCard", ui);
    SceneObject* selecting = make("SelectingView", select);
    SceneObject* bar = make("BarView", select);
    auto* sc = select->AddComponent<CardManagement::SelectCardManager>();
    sc->selectingCardView.Reset(selecting);
    sc->selectedCardView.Reset(bar);
    // One card already in the bar, so that "start" is accepted without any player data.
    SceneObject* cardObj = make("Card", bar);
    auto* card = cardObj->AddComponent<CardManagement::CardTemplate>();
    card->enableState.Reset(make("Enable", cardObj));
    card->selectedState.Reset(make("Selected", cardObj));
    card->disableState.Reset(make("Disable", cardObj));
    sc->AddCard(card);

    SceneObject* spawner = make("Spawner", root);
    // Done before the component is added, so that the spawner is not on an active object while the
    // scene is being built.
    spawner->SetActive(false);
    spawner->AddComponent<SpawnEnemyManager>();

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
    // The loader lives in the persistent scene because it has to outlast the scene switch it
    // carries out.
    if (withLoader)
        e.scenes().persistentScene()->CreateObject("SceneLoadManager")->AddComponent<SceneLoadManager>();
    e.scenes().LoadScene("TestBattle");
    e.Frame(kDt);  // the switch happens at the end of this frame
    e.Frame(kDt);  // Start: the battle begins
}

void FlowFixture::RunToFighting() {
    // The result of RunUntil is not used: if a state is not reached within 6000 frames, 100 s at
    // normal speed, the run goes on regardless and the test's own checks have to notice.
    RunUntil([&] { return gpm().state() == BattleState::CardSelection; });
    CardManagement::SelectCardManager::Instance()->StartGame();
    RunUntil([&] { return gpm().state() == BattleState::Countdown; });
}

}  // namespace battletest
