#pragma once
#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
struct BattleSceneInfo;
struct BattleBoard;
struct BattleHud;

// What a subsystem sees when it adds its part to a battle scene being built: the board, the
// interface, the manager objects, and a switch per part that it supplies itself. The scene is
// not live yet, so components added here get their callbacks when it goes live.
struct BattleSceneContext {
    BattleSceneContext(engine::Scene& s, const BattleSceneInfo& i, const BattleBoard& b, const BattleHud& h)
        : scene(s), info(i), board(b), hud(h) {}
    engine::Scene& scene;
    const BattleSceneInfo& info;
    const BattleBoard& board;
    const BattleHud& hud;
    engine::SceneObject* spawnEnemyController = nullptr;  // inactive until the flow starts it
    engine::SceneObject* enemyPreviewController = nullptr;
    engine::SceneObject* powerManager = nullptr;
    engine::SceneObject* moneyManager = nullptr;
    engine::SceneObject* managers = nullptr;  // a root for further per-scene managers
    // Set to false by a hook that supplies that part itself; the builder then leaves its own
    // (the spawner, preview, power and money parts) out.
    bool wireSpawner = true;
    bool wirePreview = true;
    bool wirePower = true;
    bool wireMoney = true;
    // The card selection screen's template; a hook may name another.
    std::string selectCardTemplate;
    std::vector<int> disableCardIDs;  // cards the level forbids
};

using BattleSceneHook = void (*)(BattleSceneContext& ctx);

// Registers a hook from any library (a static object); hooks run in ascending order.
struct BattleSceneHookRegistrar {
    BattleSceneHookRegistrar(const char* name, int order, BattleSceneHook hook);
};

void RunBattleSceneHooks(BattleSceneContext& ctx);
