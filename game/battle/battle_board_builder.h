#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
struct BattleSceneInfo;

// What the board builder made, for the rest of the scene to wire up.
struct BattleBoard {
    engine::SceneObject* virtualCamera = nullptr;
    engine::SceneObject* generators[6] = {};
    engine::SceneObject* spawnPoints[6] = {};
    engine::SceneObject* detector = nullptr;
    engine::SceneObject* leftTop = nullptr;
    engine::SceneObject* leftDown = nullptr;
    engine::SceneObject* checkPoint = nullptr;
};

// The world part of a battle scene: cameras, light, backdrop, tiles, the 6 x 9 cells, the
// generator column, spawn points, the detector, boundaries and (on the roof) the height step.
BattleBoard BuildBattleBoard(engine::Scene& scene, const BattleSceneInfo& info);
