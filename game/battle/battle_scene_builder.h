#pragma once

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine
struct BattleSceneInfo;

// Builds one adventure battle scene: board, interface and managers. The four scenes are registered with every
// engine by name (kBattleScenes[i].sceneName), so level pages and the command line load them alike.
bool BuildBattleScene(engine::Scene& scene, const BattleSceneInfo& info);
void RegisterBattleScenes(engine::SceneManager& scenes);
