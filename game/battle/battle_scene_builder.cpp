/*
 * Builds a complete battle scene from one catalogue entry. The layer setup runs first, then the
 * board, the interface and the bare manager objects. These are gathered in a BattleSceneContext
 * that the hooks may extend, and its wire flags then decide which of the four Wire functions still
 * run. The flow component is filled in last, because it takes handles to objects made earlier and
 * settings that a hook may have changed. A subsystem registers one build function per scene name,
 * so a scene is built only when the scene manager calls for it.
 */
#include "game/battle/battle_scene_builder.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/render/art/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/battle_board_builder.h"
#include "game/battle/battle_hud_builder.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_scene_catalog.h"
#include "game/battle/battle_scene_hooks.h"
#include "game/battle/battle_ui_nodes.h"
#include "game/battle/board_layout.h"
#include "game/battle/enemies_manager.h"
#include "game/battle/enemy_preview_manager.h"
#include "game/battle/game_manager.h"
#include "game/battle/game_progress_manager.h"
#include "game/battle/object_pool.h"
#include "game/battle/spawn_enemy_manager.h"
#include "game/battle/spawn_progress_bar.h"
#include "game/cards/delete_button.h"
#include "game/cards/select_card_templates.h"
#include "game/economy/electric_generator.h"
#include "game/economy/money_manager.h"
#include "game/economy/money_templates.h"
#include "game/economy/power_manager.h"
#include "game/projectiles/projectile_layers.h"
#include "game/sound/battle_sound_objects.h"
#include "game/ui/action_button.h"

using engine::Handle;
using engine::SceneObject;
using namespace battleui;

namespace {

// Pickups fall from above the board onto the cells, a few columns apart.
constexpr float kProducerX[] = {-13, -7, -1, 5};
// This is 3.5 units above the board's top edge, which lies at 6 + 1.5 = 7.5. The x values above
// are the centres of columns 1, 3, 5 and 7, for example -16 + 3 x 1 = -13.
constexpr float kProducerY = 11;

// The waves' interface: the banner of the last wave, the mark at the bar's middle, the
// "next wave" button and the cooling bar between waves.
void WireSpawner(engine::Scene& s, const BattleSceneContext& ctx) {
    const BattleHud& hud = ctx.hud;
    auto* spawner = ctx.spawnEnemyController->AddComponent<SpawnEnemyManager>();
    for (SceneObject* p : ctx.board.spawnPoints)
        spawner->cellPositions.push_back(Handle<SceneObject>(p));
    spawner->checkPoint.Reset(ctx.board.checkPoint);
    spawner->progressBar.Reset(hud.progressFill);

    // The mark hangs on the fill's parent and not on the fill, so it is centred on the whole bar.
    // The fill must therefore have a parent by the time this runs.
    SceneObject* mark =
        Node(s, "MiddleMark", &hud.progressFill->transform().parent()->gameObject(), Centre({0, 0}, {6, 34}));
    AddImage(mark, "UI_Dim", {1, 0.85f, 0.3f, 1})->raycastTarget = false;
    spawner->progressMiddleBar.Reset(mark);

    SceneObject* banner = Node(s, "LastWaveText", hud.handleView, Centre({0, 60}, {900, 120}));
    AddText(banner, "最后一波", 72, kMiddleCenter, {1, 0.3f, 0.2f, 1}, true, 4);
    // The handle is taken while the banner is hidden, so the spawner can reach it without a search
    // by name.
    banner->SetActive(false);
    spawner->lastWave_Text.Reset(banner);

    // Anchor and pivot are both the lower right corner, so the x position is the button's right
    // edge. It spans -540 to -360, which leaves 20 units before the cooling bar that starts at -20
    // - 320 = -340.
    SceneObject* next =
        LabelButton(s, "NextWaveButton", hud.handleView, At({1, 0}, {-360, 18}, {180, 56}), "下一波");
    next->SetActive(false);
    spawner->nextWaveButton.Reset(next);

    SceneObject* cooling = Node(s, "CoolingProgressBar", hud.handleView, At({1, 0}, {-20, 92}, {320, 14}));
    auto* img = AddImage(cooling, "UI_Bar_Fill", {0.55f, 0.85f, 1, 1});
    // Only a filled image can be cut off by its fill amount, here along the horizontal.
    img->imageType = engine::Image::Type::Filled;
    img->fillMethod = engine::FillMethod::Horizontal;
    img->raycastTarget = false;
    cooling->AddComponent<ProgressBar>();
    cooling->SetActive(false);
    spawner->coolingProgressBar.Reset(cooling);
}

void WirePreview(const BattleSceneContext& ctx) {
    auto* previewer = ctx.enemyPreviewController->AddComponent<EnemyPreviewManager>();
    previewer->creatBounds_minX = boardlayout::kPreviewMinX;
    previewer->creatBounds_maxX = boardlayout::kPreviewMaxX;
    // One height per row from top to bottom: 6, 3, 0, -3, -6 and -9.
    for (int r = 0; r < boardlayout::kRows; ++r)
        previewer->creatBounds_Y.push_back(boardlayout::RowY(r));
}

void WirePower(const BattleSceneContext& ctx) {
    auto* power = ctx.powerManager->AddComponent<PowerManager>();
    for (int r = 0; r < boardlayout::kRows; ++r) {
        SceneObject* g = ctx.board.generators[r];
        // A row may have no generator, so a position in DJs is not a row number. With row 2 empty,
        // the generator of row 3 is DJs[2] while its index is still 3.
        if (!g) continue;
        g->AddComponent<ElecticGenerator>()->index = r;
        power->DJs.push_back(Handle<SceneObject>(g));
    }
}

// The counter, the producers above the board, the sweep and the remove tool.
void WireMoney(engine::Scene& s, const BattleSceneContext& ctx) {
    ctx.moneyManager->AddComponent<MoneyManager>()->moneyText.Reset(ctx.hud.moneyText);
    // The producer template must exist before it is instantiated below. The builder has already
    // called this for the drop table, so Ensure has to bear repeated calls.
    moneytemplates::Ensure();
    SceneObject* producers = s.CreateObject("MoneyProducers");
    for (float x : kProducerX)
        engine::Templates::Instantiate(moneytemplates::kProducer, {x, kProducerY, 0},
                                       &producers->transform());

    // The node gets no image here; it only carries the component.
    SceneObject* sweep = Node(s, "ActionButton", ctx.hud.handleView, Centre({0, 0}, {8, 8}));
    sweep->AddComponent<ActionButton>();

    SceneObject* view = s.CreateObject("DeleteView");
    auto* sr = view->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite("Icon_Shovel");
    // The view is a plain scene object with a sprite renderer, outside the interface tree, so its
    // sorting layer has to be set by hand.
    sr->sortingLayer.value = engine::SortingLayers::kUI;
    view->SetActive(false);
    SceneObject* del = Node(s, "DeleteButton", ctx.hud.handleView, At({1, 1}, {-186, -14}, {72, 72}));
    AddImage(del, "UI_Button_Round");
    SceneObject* icon = Node(s, "Icon", del, Centre({0, 0}, {50, 50}));
    // The icon ignores the pointer, so a press on it reaches the round face that belongs to the
    // button.
    AddImage(icon, "Icon_Shovel")->raycastTarget = false;
    del->AddComponent<CardManagement::DeleteButton>()->deleteView.Reset(view);
}

// "GameScene_FrontYard" plays "BGM_Battle_FrontYard".
std::string BattleBed(const BattleSceneInfo& info) {
    std::string name = info.sceneName;
    const std::string prefix = "GameScene_";
    // Searching from position 0 only makes this a starts-with test. A name without the prefix is
    // kept whole, so "Arena" would give "BGM_Battle_Arena".
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    return "BGM_Battle_" + name;
}

}  // namespace

// The board, the interface record and the context are locals of this call. A hook may keep the
// scene objects they point to, but not the context or references into it.
bool BuildBattleScene(engine::Scene& scene, const BattleSceneInfo& info) {
    battlelayers::Ensure();
    battlelayers::ApplyMatrix();
    projectilelayers::Apply();
    const BattleBoard board = BuildBattleBoard(scene, info);
    const BattleHud hud = BuildBattleHud(scene, info);

    // Persistent: the first copy stays for the whole run, later ones remove themselves.
    scene.CreateObject("GameManager")->AddComponent<GameManager>();
    scene.CreateObject("ObjectPool")->AddComponent<ObjectPool>();

    BattleSceneContext ctx(scene, info, board, hud);
    ctx.managers = scene.CreateObject("BattleManagers");
    // The scene's drop table: now and then a dying walker leaves a coin behind.
    moneytemplates::Ensure();
    DataManagement::FallingObject coin;
    coin.label = "金币";
    coin.probability = 0.25f;
    coin.template_.name = moneytemplates::kMoney;
    ctx.managers->AddComponent<EnemiesManager>()->SetDropTable({coin});
    ctx.spawnEnemyController = scene.CreateObject("SpawnEnemyController");
    ctx.spawnEnemyController->SetActive(false);  // the battle flow switches it on
    ctx.enemyPreviewController = scene.CreateObject("EnemyPreviewController");
    ctx.powerManager = scene.CreateObject("PowerManager");
    ctx.moneyManager = scene.CreateObject("MoneyManager");
    selecttemplates::Ensure();
    // This default is set before the hooks run, so that a hook can replace it; the flow reads the
    // final name further down.
    ctx.selectCardTemplate = selecttemplates::kController;
    // Other subsystems may add their parts first; what none of them supplies is wired here.
    RunBattleSceneHooks(ctx);

    // The flags are read after the last hook has run, and a single hook clearing one is enough to
    // leave that part out. Such a hook should put its part on the object from the context, because
    // the flow is handed that same spawner and preview object either way.
    if (ctx.wireSpawner) WireSpawner(scene, ctx);
    if (ctx.wirePreview) WirePreview(ctx);
    if (ctx.wirePower) WirePower(ctx);
    if (ctx.wireMoney) WireMoney(scene, ctx);
    SoundManagement::BuildBattleSound(scene, BattleBed(info));

    auto* gpm = hud.flow->AddComponent<GameProgressManager>();
    // The scene's own name is stored as the level name, so it has to match the name the scene is
    // registered under.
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
    gpm->selectCardController.name = ctx.selectCardTemplate;
    // Copied after the hooks, since the builder itself never adds a card to this list.
    gpm->disableCardIDs = ctx.disableCardIDs;
    return true;
}
void RegisterBattleScenes(engine::SceneManager& scenes) {
    // Each lambda keeps a reference to its catalogue entry beyond this loop. That holds because
    // kBattleScenes has static storage; entries from a local or temporary list would have to be
    // captured by value.
    for (const BattleSceneInfo& info : kBattleScenes)
        scenes.Register(info.sceneName, [&info](engine::Scene& s) { return BuildBattleScene(s, info); });
}

namespace {
// Every engine knows the battle scenes by name from its start.
class BattleScenes : public engine::Subsystem {
public:
    // All the work is done on construction and nothing is stored, so the engine's scene manager
    // must already exist at this point.
    explicit BattleScenes(engine::Engine& e) { RegisterBattleScenes(e.scenes()); }
};
// This static object hands over the factory during static initialization; the scenes are
// registered later, when the factory is called with an engine.
engine::SubsystemRegistrar g_battleScenes("battle-scenes", 50,
                                          [](engine::Engine& e, const engine::EngineConfig&) {
                                              return std::make_unique<BattleScenes>(e);
                                          });
}  // namespace
