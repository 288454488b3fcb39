/*
 * Picks the opening scene from the engine's scene list, so the engine must exist first; a given
 * name has no fallback, and finding no default scene is only a warning.
 */
#include "app/start_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {
// The first scene of the game.
constexpr const char* kHomeScene = "GameScene_Home";
constexpr const char* kDemoScene = "demo";
}  // namespace

bool OpenStartScene(const std::string& name) {
    auto& scenes = engine::Engine::Get().scenes();
    if (!name.empty()) return scenes.LoadScene(name);
    if (scenes.Exists(kHomeScene)) return scenes.LoadScene(kHomeScene);
    if (scenes.Exists(kDemoScene)) return scenes.LoadScene(kDemoScene);
    engine::Log::Warn("no start scene; running an empty one");
    return true;
}
