/*
 * Builds the fixed objects of a battle scene in code: cameras, light, backdrop, tiles, cells,
 * generators, spawn points, target detector, boundaries and, on boards with a height step, the
 * ridge between the levels. Positions come mostly from the board layout constants, while the scene
 * info supplies the backdrop, the tints and whether there is a step. The objects other code needs
 * are handed back in a BattleBoard. Order matters where one object refers to another: the virtual
 * camera precedes its control, and the detector and anchors precede the MapManager.
 */
#include "game/battle/battle_board_builder.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/camera_noise.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/virtual_camera.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_scene_catalog.h"
#include "game/battle/board_layout.h"
#include "game/battle/camera_control.h"
#include "game/battle/camera_shake.h"
#include "game/battle/cell_manager.h"
#include "game/battle/gdc_manager.h"
#include "game/battle/map_boundary_bullet.h"
#include "game/battle/map_boundary_manager.h"
#include "game/battle/map_manager.h"
#include "game/battle/search_all_targets_in_map.h"

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace bl = boardlayout;

namespace {

// The position is local to the parent. The grouping objects below (Board, Tiles, Cells and the
// like) stay at the origin, so for their children local and board coordinates are the same;
// children of a generator are offset from it.
SceneObject* Make(engine::Scene& s, const std::string& name, SceneObject* parent, Vec3 pos = {}) {
    SceneObject* o = s.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition(pos);
    return o;
}

engine::SpriteRenderer* Sprite(SceneObject* o, const char* sprite, int16_t layer, int order,
                               engine::Color c = {}) {
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->sortingLayer.value = layer;
    sr->sortingOrder = order;
    sr->color = c;
    return sr;
}

engine::BoxCollider2D* Trigger(SceneObject* o, Vec2 size, Vec2 offset = {}) {
    auto* c = o->AddComponent<engine::BoxCollider2D>();
    c->size = size;
    c->offset = offset;
    c->isTrigger = true;
    return c;
}

constexpr int16_t kGround = engine::SortingLayers::kGround;

}  // namespace

BattleBoard BuildBattleBoard(engine::Scene& scene, const BattleSceneInfo& info) {
    BattleBoard board;

    SceneObject* cam = Make(scene, "Main Camera", nullptr, {0, 0, -10});
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = bl::kOrthographicSize;
    camera->backgroundColor = {0.36f, 0.55f, 0.78f, 1};

    SceneObject* vcam = Make(scene, "V_Camera", nullptr, {0, 0, -10});
    auto* virtualCamera = vcam->AddComponent<engine::VirtualCamera>();
    // The same size as the real camera and as the control's normalOS; change the three together,
    // or the views disagree about the resting zoom.
    virtualCamera->orthographicSize = bl::kOrthographicSize;
    auto* noise = vcam->AddComponent<engine::CameraNoise>();
    noise->amplitude = 0.3f;
    vcam->AddComponent<CameraShake>();
    board.virtualCamera = vcam;

    // Pinch and drag stay off here: on the board a one-finger drag places cards and sweeps
    // money, so moving the view with it would fight both.
    auto* control = cam->AddComponent<CameraControl>();
    control->cvCamera.Reset(virtualCamera);
    control->normalOS = bl::kOrthographicSize;
    control->osRange = {9, bl::kOrthographicSize};
    control->SetEnabled(false);

    SceneObject* light = Make(scene, "GlobalLight", nullptr);
    light->AddComponent<engine::Light2D>();

    // The backdrop covers the view at rest and panned to the enemy preview.
    SceneObject* backdrop = Make(scene, "Backdrop", nullptr, {5, 0, 0});
    backdrop->transform().SetLocalScale({1.45f, 1.2f, 1});
    Sprite(backdrop, info.backdrop, engine::SortingLayers::kBackground, 0)->unlit = false;

    SceneObject* boardRoot = Make(scene, "Board", nullptr);
    SceneObject* tiles = Make(scene, "Tiles", boardRoot);
    SceneObject* cells = Make(scene, "Cells", boardRoot);
    // On a flat board this value has no effect, since both places that use it also test
    // heightStep.
    const int stepColumn = info.heightStep ? 5 : bl::kColumns;  // roof: columns 0..4 are the upper level
    for (int r = 0; r < bl::kRows; ++r) {
        for (int c = 0; c < bl::kColumns; ++c) {
            const Vec3 p{bl::ColumnX(c), bl::RowY(r), 0};
            // Makes a chequerboard: row 0, column 0 is light, row 0, column 1 is dark, and row 1,
            // column 1 is light again.
            const bool dark = (r + c) % 2 == 1;
            SceneObject* tile = Make(scene, "Tile_" + std::to_string(r) + "_" + std::to_string(c), tiles, p);
            Sprite(tile, dark ? "Cell_Dark" : "Cell_Light", kGround, 0,
                   dark ? info.tileTintDark : info.tileTint);

            // The cell is a separate object at the tile's position: the tile is only a picture,
            // while the cell carries the trigger, the layer and the CellManager.
            SceneObject* cell = Make(scene, "Cell_" + std::to_string(r) + "_" + std::to_string(c), cells, p);
            cell->SetLayer(battlelayers::kPlaceCell);
            // Order 2 puts the highlight above the tile, and alpha 0 keeps it invisible until its
            // colour is changed.
            auto* sr = Sprite(cell, "Cell_Highlight", kGround, 2, {1, 1, 1, 0});
            Trigger(cell, {bl::kCellSize, bl::kCellSize});
            auto* cm = cell->AddComponent<CellManager>();
            // Column and row must stay within the board's ranges, because the built-in player's
            // survey drops cells outside them.
            cm->cell_X = c;
            cm->row = r;
            // On a stepped board columns 0 to 4 get 1 and the rest get 0. These must agree with
            // leftDSIndex and rightDSIndex of the GDCManager below.
            cm->dsIndex = info.heightStep && c < stepColumn ? 1 : 0;
            cm->displayLayerIndex = r;
            cm->spriteRenderer.Reset(sr);
        }
    }

    SceneObject* gens = Make(scene, "Generators", boardRoot);
    SceneObject* spawns = Make(scene, "SpawnPoints", boardRoot);
    for (int r = 0; r < bl::kRows; ++r) {
        // The sprite's pivot sits a quarter up, so the body is centred on the row.
        SceneObject* g = Make(scene, "ElecticGenerator_" + std::to_string(r), gens,
                              {bl::kGeneratorX, bl::RowY(r) - 0.75f, 0});
        g->SetTag("ElecticGenerator");
        g->SetLayer(battlelayers::kElecticGenerator);
        // Lower rows are drawn over higher ones: row 0 has order 0, row 3 has order 30. The steps
        // of ten leave room for other sprites in between.
        Sprite(g, "Generator", engine::SortingLayers::kCharacter, r * 10);
        // The object sits 0.75 below the row's centre line, so an offset of 0.9 puts the trigger's
        // middle 0.15 above that line. With a height of 2.5 it runs from 1.1 below to 1.4 above.
        Trigger(g, {2, 2.5f}, {0, 0.9f});
        Make(scene, "Base", g);
        // Measured from the lowered generator, so this point ends up 1.45 above the row's centre
        // line.
        Make(scene, "ConnectPoint", g, {0, 2.2f, 0});
        // Starts switched off, unlike the other children.
        Make(scene, "Light", g, {0, 1.2f, 0})->SetActive(false);
        Make(scene, "Powered", g, {0, 1, 0});
        // Generators and spawn points are both stored by row, so the same index gives the two ends
        // of one row.
        board.generators[r] = g;
        board.spawnPoints[r] =
            Make(scene, "SpawnPoint_" + std::to_string(r), spawns, {bl::kSpawnX, bl::RowY(r), 0});
    }

    // The detector covers the field from the board's left edge to where enemies come in.
    SceneObject* detector = Make(scene, "TargetDetector", boardRoot);
    detector->SetLayer(battlelayers::kTargetDetector);  // only its trigger callbacks matter
    // The right edge stops one unit short of the spawn points, so a spawn point itself lies
    // outside the area.
    const float detLeft = bl::kBoardLeft, detRight = bl::kSpawnX - 1;
    // The detector object is at the origin, so the trigger's offset is the centre of the area
    // itself. Edges at -6 and 14, say, would give a width of 20 and an offset of 4. The height is
    // the board's plus 2.
    Trigger(detector, {detRight - detLeft, bl::kBoardTop - bl::kBoardBottom + 2},
            {(detLeft + detRight) / 2, bl::kBoardMiddleY});
    auto* search = detector->AddComponent<SearchAllTargetsInMap>();
    SceneObject* start = Make(scene, "StartPoint", detector, {bl::kGeneratorX, bl::kBoardMiddleY, 0});
    search->startPoint.Reset(start);
    board.detector = detector;

    board.leftTop = Make(scene, "LeftTopAnchor", boardRoot, {bl::kBoardLeft, bl::kBoardTop, 0});
    board.leftDown = Make(scene, "LeftDownAnchor", boardRoot, {bl::kBoardLeft, bl::kBoardBottom, 0});
    board.checkPoint = Make(scene, "CheckPoint", boardRoot, {0, bl::kBoardMiddleY, 0});

    SceneObject* bounds = Make(scene, "Boundaries", boardRoot);
    SceneObject* left = Make(scene, "LeftBoundary", bounds, {bl::kLeftBoundaryX, bl::kBoardMiddleY, 0});
    left->SetLayer(2);
    Trigger(left, {2, 40});
    // The left edge has its own component; the three edges below carry MapBoundary_Bullet instead.
    left->AddComponent<MapBoundaryManager>();
    struct Edge {
        const char* name;
        Vec3 pos;
        Vec2 size;
    };
    // The top and bottom strips are 64 wide around x = 2, so they span -30 to 34. They lie 17 from
    // the board's middle and are 2 thick, which puts their outer faces at 18. The upright strips
    // are 40 tall and reach 20 each way, past those faces, which leaves no gap in height.
    const Edge edges[] = {
        {"RightBoundary_Bullet", {bl::kRightBulletBoundaryX, bl::kBoardMiddleY, 0}, {2, 40}},
        {"TopBoundary_Bullet", {2, bl::kBoardMiddleY + 17, 0}, {64, 2}},
        {"BottomBoundary_Bullet", {2, bl::kBoardMiddleY - 17, 0}, {64, 2}},
    };
    for (const Edge& e : edges) {
        SceneObject* o = Make(scene, e.name, bounds, e.pos);
        o->SetLayer(2);
        Trigger(o, e.size);
        o->AddComponent<MapBoundary_Bullet>();
    }

    if (info.heightStep) {
        // Halfway between the centres of columns 4 and 5, the last upper column and the first
        // lower one.
        const float x = (bl::ColumnX(stepColumn - 1) + bl::ColumnX(stepColumn)) / 2;
        SceneObject* step = Make(scene, "HeightStep", boardRoot, {x, bl::kBoardMiddleY, 0});
        step->SetLayer(2);
        Trigger(step, {1, bl::kBoardTop - bl::kBoardBottom});
        auto* gdc = step->AddComponent<GDCManager>();
        gdc->width = 1.5f;
        gdc->leftDSIndex = 1;
        gdc->rightDSIndex = 0;
        // The ridge, so the player sees where the two levels meet.
        auto* line = step->AddComponent<engine::LineRenderer>();
        line->positions = {{x, bl::kBoardTop, 0}, {x, bl::kBoardBottom, 0}};
        line->SetWidth(0.35f);
        line->SetColor({0.45f, 0.2f, 0.15f, 0.85f});
        line->sortingLayer.value = kGround;
        // Above the tiles (0) and the cell highlights (2) on the same sorting layer, so neither
        // hides the ridge.
        line->sortingOrder = 3;
    }

    // Comes last because it takes references to the detector and the two left anchors, which must
    // exist by now.
    SceneObject* mm = Make(scene, "MapManager", nullptr);
    auto* map = mm->AddComponent<MapManager>();
    map->targetDetector.Reset(detector);
    map->leftTopAnchor.Reset(board.leftTop);
    map->leftDownAnchor.Reset(board.leftDown);
    map->x_LeftPosition = bl::kFirstColumnX;
    return board;
}
