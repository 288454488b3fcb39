#include "game/battle/battle_scene_builder.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_board_builder.h"
#include "game/battle/battle_hud_builder.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_scene_catalog.h"
#include "game/battle/battle_scene_hooks.h"
#include "game/battle/board_layout.h"
#include "game/battle/game_manager.h"
#include "game/battle/game_progress_manager.h"
#include "game/battle/object_pool.h"
#include "game/battle/standin_enemy_preview.h"
#include "game/battle/standin_money_counter.h"
#include "game/battle/standin_power_manager.h"
#include "game/battle/standin_spawner.h"
#include "game/battle/standin_templates.h"
#include "game/cards/select_card_templates.h"

using engine::Handle;
using engine::SceneObject;

bool BuildBattleScene(engine::Scene& scene, const BattleSceneInfo& info) {
    battlelayers::Ensure();
    standintemplates::Ensure();
    const BattleBoard board = BuildBattleBoard(scene, info);
    const BattleHud hud = BuildBattleHud(scene, info);

    // Persistent: the first copy stays for the whole run, later ones remove themselves.
    scene.CreateObject("GameManager")->AddComponent<GameManager>();
    scene.CreateObject("ObjectPool")->AddComponent<ObjectPool>();

    BattleSceneContext ctx(scene, info, board, hud);
    ctx.managers = scene.CreateObject("BattleManagers");
    ctx.spawnEnemyController = scene.CreateObject("SpawnEnemyController");
    ctx.spawnEnemyController->SetActive(false);  // the battle flow switches it on
    ctx.enemyPreviewController = scene.CreateObject("EnemyPreviewController");
    ctx.powerManager = scene.CreateObject("PowerManager");
    ctx.moneyManager = scene.CreateObject("MoneyManager");
    // The real selection screen when the card subsystem supplies it.
    selecttemplates::Ensure();
    if (engine::Templates::Has(selecttemplates::kController))
        ctx.selectCardTemplate = selecttemplates::kController;
    // The subsystems add their parts; whatever none of them supplies comes from a stand-in.
    RunBattleSceneHooks(ctx);

    if (ctx.standinSpawner) {
        auto* spawner = ctx.spawnEnemyController->AddComponent<StandinSpawner>();
        for (SceneObject* p : board.spawnPoints)
            spawner->cellPositions.push_back(Handle<SceneObject>(p));
        spawner->walkerTemplate.name = standintemplates::kWalker;
        spawner->generatorX = boardlayout::kGeneratorX + 0.5f;
        spawner->progressBar.Reset(hud.progressFill);
    }
    if (ctx.standinPreview) {
        auto* previewer = ctx.enemyPreviewController->AddComponent<StandinEnemyPreview>();
        previewer->figureTemplate.name = standintemplates::kPreviewFigure;
        previewer->creatBounds_minX = boardlayout::kPreviewMinX;
        previewer->creatBounds_maxX = boardlayout::kPreviewMaxX;
        for (int r = 0; r < boardlayout::kRows; ++r)
            previewer->creatBounds_Y.push_back(boardlayout::RowY(r));
    }
    if (ctx.standinPower) {
        auto* power = ctx.powerManager->AddComponent<StandinPowerManager>();
        for (SceneObject* g : board.generators)
            power->DJs.push_back(Handle<SceneObject>(g));
    }
    if (ctx.standinMoney)
        ctx.moneyManager->AddComponent<StandinMoneyCounter>()->moneyText.Reset(hud.moneyText);

    auto* gpm = hud.flow->AddComponent<GameProgressManager>();
    gpm->targetLevelName = info.sceneName;
    gpm->V_Camera.Reset(board.virtualCamera);
    gpm->handleView.Reset(hud.handleView);
    gpm->pauseView.Reset(hud.pauseView);
    gpm->spawnEnemyController.Reset(ctx.spawnEnemyController);
    gpm->enemyPreviewController.Reset(ctx.enemyPreviewController);
    gpm->gameFailureView.Reset(hud.failureView);
    gpm->gameFailureTest.Reset(hud.failureText);
    gpm->gameFailureButton.Reset(hud.failureButton);
    gpm->gameVictoryView.Reset(hud.victoryView);
    gpm->GV_JSCS.Reset(hud.victoryGold);
    gpm->endGame_YC.Reset(hud.endGame);
    gpm->timeScaleButton.Reset(hud.speedButton);
    gpm->selectCardController.name =
        ctx.selectCardTemplate.empty() ? standintemplates::kSelectCard : ctx.selectCardTemplate;
    gpm->disableCardIDs = ctx.disableCardIDs;
    return true;
}

void RegisterBattleScenes(engine::SceneManager& scenes) {
    for (const BattleSceneInfo& info : kBattleScenes)
        scenes.Register(info.sceneName, [&info](engine::Scene& s) { return BuildBattleScene(s, info); });
}

namespace {
// Every engine knows the battle scenes by name from its start.
class BattleScenes : public engine::Subsystem {
public:
    explicit BattleScenes(engine::Engine& e) { RegisterBattleScenes(e.scenes()); }
};
engine::SubsystemRegistrar g_battleScenes("battle-scenes", 50,
                                          [](engine::Engine& e, const engine::EngineConfig&) {
                                              return std::make_unique<BattleScenes>(e);
                                          });
}  // namespace
