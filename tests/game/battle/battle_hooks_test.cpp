/*
 * Registers a battle scene hook during static initialisation and checks that it can take the place
 * of a built-in part. Opening a battle runs the hook, which clears a wiring flag in the context,
 * adds its own component and sets the disabled cards; the test then looks for the results in the
 * live scene.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "game/battle/battle_launch.h"
#include "game/battle/battle_scene_hooks.h"
#include "game/battle/game_progress_manager.h"
#include "game/battle/spawn_enemy_manager.h"
#include "tests/game/battle/battle_test_components.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

// The hook stays registered for the whole program, so this switch keeps it from changing battles
// opened by other tests.
bool g_replaceSpawner = false;
int g_hookRuns = 0;

// A subsystem's part of the battle scenes, as another library would add it.
void ReplaceSpawner(BattleSceneContext& ctx) {
    ++g_hookRuns;
    if (!g_replaceSpawner) return;
    ctx.wireSpawner = false;
    ctx.spawnEnemyController->AddComponent<battletest::EnableProbe>();
    ctx.disableCardIDs = {101};
}
BattleSceneHookRegistrar g_hook("test-spawner", 10, &ReplaceSpawner);

TEST(BattleSceneHooks, ASubsystemReplacesABuiltInPartFromItsOwnLibrary) {
    testsupport::TempDir data;
    Application::SetPersistentDataPath(data.path());
    Engine e;
    if (RenderSystem* rs = RenderSystem::Current()) rs->SetDrawingEnabled(false);
    g_replaceSpawner = true;
    g_hookRuns = 0;
    ASSERT_TRUE(battlelaunch::OpenBattle(1, 1, true));
    e.Step(2);
    // Switched off before the ASSERT below, which could leave the test early.
    g_replaceSpawner = false;
    EXPECT_EQ(g_hookRuns, 1);
    SceneObject* spawner = e.scenes().activeScene()->Find("SpawnEnemyController");
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->GetComponent<SpawnEnemyManager>(), nullptr);
    EXPECT_NE(spawner->GetComponent<battletest::EnableProbe>(), nullptr);
    EXPECT_TRUE(spawner->activeSelf()) << "the flow switched the controller on";
    EXPECT_EQ(GameProgressManager::Instance()->disableCardIDs, std::vector<int>{101});
}

}  // namespace
