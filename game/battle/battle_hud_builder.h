#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
struct BattleSceneInfo;

// The interface of a battle scene, for the flow manager to be wired to.
struct BattleHud {
    int sceneIndex = 0;  // the adventure scene, whose level page the return buttons load
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* endGame = nullptr;     // hidden when the battle ends
    engine::SceneObject* handleView = nullptr;  // the operation panel
    engine::SceneObject* speedButton = nullptr;
    engine::SceneObject* moneyText = nullptr;
    engine::SceneObject* progressFill = nullptr;
    engine::SceneObject* flow = nullptr;  // where the flow manager sits; the card selection goes next to it
    engine::SceneObject* pauseView = nullptr;
    engine::SceneObject* failureView = nullptr;
    engine::SceneObject* failureText = nullptr;
    engine::SceneObject* failureButton = nullptr;
    engine::SceneObject* victoryView = nullptr;
    engine::SceneObject* victoryGold = nullptr;
};

// The canvas laid out for 1280 x 720 and anchored to the corners, so other 16:9 and wider
// windows keep every element whole: the operation panel (card bar area, money, speed, pause,
// level progress) and the pause, failure and victory panels.
BattleHud BuildBattleHud(engine::Scene& scene, const BattleSceneInfo& info);
