/*
 * Builds cells, a target detector, height steps and a field boundary by hand, without loading a
 * battle scene, and checks the rules that depend on where things stand. The helpers for walkers
 * and bullets give them kinematic bodies with trigger colliders, and the setups that park enemies
 * or shots also create an ObjectPool. Areas and steps notice objects through physics, so the tests
 * run frames between placing something and asking about it. Fixtures own the Engine, which makes
 * each test start from an empty world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_links.h"
#include "game/battle/board_layout.h"
#include "game/battle/cell_manager.h"
#include "game/battle/gdc_manager.h"
#include "game/battle/map_boundary_manager.h"
#include "game/battle/map_manager.h"
#include "game/battle/object_pool.h"
#include "game/battle/search_all_targets_in_map.h"
#include "game/enemies/enemy.h"
#include "game/projectiles/direct_bullet.h"

using namespace engine;
namespace bl = boardlayout;

namespace {

constexpr float kDt = 1.f / 60;

CellManager* MakeCell(int r, int c, Vec3 p) {
    SceneObject* o = CreateObject("Cell_" + std::to_string(r) + "_" + std::to_string(c));
    // The layer matters: the highlight passes over cells that are not on it, as the occupancy test
    // below shows.
    o->SetLayer(battlelayers::kPlaceCell);
    o->transform().SetPosition(p);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {bl::kCellSize, bl::kCellSize};
    box->isTrigger = true;
    auto* sr = o->AddComponent<SpriteRenderer>();
    // Cells start fully transparent; the highlight is shown by raising this alpha.
    sr->color.a = 0;
    auto* cm = o->AddComponent<CellManager>();
    cm->row = r;
    cm->cell_X = c;
    return cm;
}

struct CrossFixture : ::testing::Test {
    Engine e;
    std::vector<CellManager*> cells;  // 3 rows x 4 columns
    // The cells are stored row by row, four to a row, so At(1, 2) is entry 1 * 4 + 2 = 6. r must
    // be 0 to 2 and c 0 to 3.
    CellManager* At(int r, int c) { return cells[static_cast<size_t>(r * 4 + c)]; }
    void SetUp() override {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                cells.push_back(MakeCell(r, c, {bl::ColumnX(c), bl::RowY(r), 0}));
    }
};

TEST_F(CrossFixture, HoveringACornerLightsItsRowAndColumnOnly) {
    // A cell off by a hair in both x and y is no part of any row or column.
    CellManager* stray = MakeCell(9, 9, {bl::ColumnX(1) + 1e-3f, bl::RowY(1) + 1e-3f, 0});
    At(0, 0)->OnCellView_H();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            // The hovered cell gets 0.6, the rest of its row and column 0.2, and the others stay
            // at 0: here At(0, 3) is 0.2 and At(1, 1) is 0.
            const float want = (r == 0 && c == 0) ? 0.6f : (r == 0 || c == 0) ? 0.2f : 0.f;
            EXPECT_FLOAT_EQ(At(r, c)->opacity(), want) << r << "," << c;
            // The sprite's alpha is checked as well, since that is what the player sees; the
            // stored opacity alone could change without it.
            EXPECT_FLOAT_EQ(At(r, c)->GetComponent<SpriteRenderer>()->color.a, want);
        }
    EXPECT_EQ(stray->opacity(), 0);
    At(0, 0)->OffCellView_H();
    for (CellManager* c : cells)
        EXPECT_EQ(c->opacity(), 0);
}

TEST_F(CrossFixture, ThePointerFindsItsCellAndLightsItsCross) {
    SceneObject* camObj = CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    // Centred on cell (1, 1), so the middle of the screen must map back to that cell.
    camObj->transform().SetPosition({bl::ColumnX(1), bl::RowY(1), -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = bl::kOrthographicSize;
    e.Step(2);  // the cells' colliders take part from the next physics step
    // The pointer in the middle of the screen is over the cell the camera looks at.
    const Vec3 world = cam->ScreenToWorldPoint({640, 360, 0});
    CellManager* under = CellManager::CellAtPoint(world.xy());
    ASSERT_EQ(under, At(1, 1));
    under->OnCellView_H();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(At(r, c)->opacity(), (r == 1 && c == 1) ? 0.6f : (r == 1 || c == 1) ? 0.2f : 0.f);
    // A point far off the board finds no cell and gives null, so callers have to check the result.
    EXPECT_EQ(CellManager::CellAtPoint({100, 100}), nullptr);
}

TEST_F(CrossFixture, TheLightHighlightIsTheCellAlone) {
    // The light highlight uses 0.2, the same strength the hover gives to the arms of its cross,
    // but leaves the row and column dark.
    At(1, 2)->OnCellView_L();
    for (CellManager* c : cells)
        EXPECT_FLOAT_EQ(c->opacity(), c == At(1, 2) ? 0.2f : 0.f);
    At(1, 2)->OffCellView_L();
    EXPECT_EQ(At(1, 2)->opacity(), 0);
}

TEST_F(CrossFixture, OccupancyFollowsChildrenAndCellsOffTheLayerStayDark) {
    EXPECT_FALSE(At(1, 1)->GetIsUsedOrNot());
    // Occupancy follows the children at the moment of the call: parenting the defender fills the
    // cell and unparenting frees it, with no frame in between.
    SceneObject* defender = CreateObject("Defender", &At(1, 1)->transform());
    EXPECT_TRUE(At(1, 1)->GetIsUsedOrNot());
    defender->transform().SetParent(nullptr);
    EXPECT_FALSE(At(1, 1)->GetIsUsedOrNot());
    // This cell is in the hovered row and would be lit at 0.2; moving it off the cell layer is the
    // only reason it stays dark.
    At(0, 3)->gameObject().SetLayer(0);
    At(0, 0)->OnCellView_H();
    EXPECT_EQ(At(0, 3)->opacity(), 0);
}

// A walker with a kinematic body and a trigger collider, like the pooled enemies.
SceneObject* MakeWalker(const char* name, Vec3 p, float speed) {
    SceneObject* o = CreateObject(name);
    o->SetTag("Enemy");
    o->SetLayer(battlelayers::kEnemy);
    o->transform().SetPosition(p);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->gravityScale = 0;
    auto* c = o->AddComponent<BoxCollider2D>();
    c->size = {1, 1};
    c->isTrigger = true;
    auto* en = o->AddComponent<Enemy>();
    // A positive speed carries the walker toward smaller x, which the step and boundary tests rely
    // on; 0 makes one that stays where it is put.
    en->initialMoveSpeed = en->moveSpeed = speed;
    return o;
}

struct DetectorFixture : ::testing::Test {
    Engine e;
    MapManager* map = nullptr;
    SearchAllTargetsInMap* search = nullptr;
    void SetUp() override {
        SceneObject* det = CreateObject("TargetDetector");
        auto* box = det->AddComponent<BoxCollider2D>();
        // Centred on the origin, the area covers x from -20 to 20 and y from -10 to 10; an enemy
        // beyond that is no target.
        box->size = {40, 20};
        box->isTrigger = true;
        search = det->AddComponent<SearchAllTargetsInMap>();
        SceneObject* start = CreateObject("StartPoint");
        // Distances are measured from here, just inside the left edge, so the nearest target is
        // the enemy that has come furthest toward it.
        start->transform().SetPosition({-19, 0, 0});
        search->startPoint.Reset(start);
        map = CreateObject("MapManager")->AddComponent<MapManager>();
        map->targetDetector.Reset(det);
        CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    }
};

TEST_F(DetectorFixture, NearestEnemyAndTies) {
    EXPECT_FALSE(map->SearchTarget());
    EXPECT_EQ(map->SetNearestTarget(), nullptr);
    // Lies 29 units from the start point against about 10.4 for the other two, so it must never be
    // picked while one of them is in the area.
    SceneObject* far = MakeWalker("far", {10, 0, 0}, 0);
    SceneObject* a =
        MakeWalker("a", {-9, 3, 0}, 0);  // 10 + ... from the start point: both at distance sqrt(109)
    // The frames before b is created make sure that a enters the list first; created together,
    // their order would not be fixed by the test and the tie would prove nothing.
    e.Step(2);
    SceneObject* b = MakeWalker("b", {-9, -3, 0}, 0);
    e.Step(2);
    ASSERT_TRUE(map->SearchTarget());
    EXPECT_EQ(search->targetCount(), 3);
    EXPECT_EQ(map->SetNearestTarget(), a) << "equal distances: the earlier entry wins";
    EXPECT_EQ(map->nearestTarget.Get(), a);
    // The walker stays alive and tagged and is merely moved out, so the choice of b shows that
    // leaving the area is enough to drop it.
    a->transform().SetPosition({30, 30, 0});  // leaves the area
    e.Step(2);
    EXPECT_EQ(map->SetNearestTarget(), b);
    (void)far;
}

TEST_F(DetectorFixture, ParkedConvertedAndUntaggedEnemiesAreDropped) {
    SceneObject* a = MakeWalker("a", {0, 0, 0}, 0);
    SceneObject* b = MakeWalker("b", {5, 0, 0}, 0);
    // The farthest of the three, so it can only be chosen once both a and b have been dropped.
    SceneObject* c = MakeWalker("c", {8, 0, 0}, 0);
    SceneObject* plain = CreateObject("crate");
    auto* box = plain->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    e.Step(2);
    EXPECT_EQ(search->targetCount(), 3) << "only objects tagged Enemy count";
    a->GetComponent<Enemy>()->DestroyEnemy();  // parked by the pool
    b->SetTag("Character");                    // converted to the defenders' side
    // No frame has run since a was parked and b retagged, so the search cannot wait for the next
    // physics step to drop them; the count falls from 3 to 1 right here.
    EXPECT_EQ(map->SetNearestTarget(), c);
    EXPECT_EQ(search->targetCount(), 1);
    c->GetComponent<Enemy>()->DestroyEnemy();
    c->GetComponent<Enemy>()->DestroyEnemy();  // a second destroy of a parked enemy does nothing
    // The pool counts by object name, and 1 rather than 2 shows that the second destroy did not
    // park the same enemy again.
    EXPECT_EQ(ObjectPool::Instance()->ParkedCount("c"), 1);
    EXPECT_FALSE(map->SearchTarget());
}

struct StepFixture : ::testing::Test {
    Engine e;
    GDCManager* step = nullptr;
    void SetUp() override {
        SceneObject* s = CreateObject("HeightStep");
        // The collider is one unit wide, so the step covers x from -3 to -2, with level 1 on its
        // left and level 0 on its right.
        s->transform().SetPosition({-2.5f, 0, 0});
        auto* box = s->AddComponent<BoxCollider2D>();
        box->size = {1, 18};
        box->isTrigger = true;
        step = s->AddComponent<GDCManager>();
        step->width = 1.5f;
        step->leftDSIndex = 1;
        step->rightDSIndex = 0;
        CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    }
};

TEST_F(StepFixture, AnEnemyCrossingTheStepTakesTheLevelOfItsNewSide) {
    // Starts on the right at level 0. At speed 3 the 240 frames would carry it 12 units, enough to
    // get well past the step.
    SceneObject* w = MakeWalker("walker", {2, 0, 0}, 3);
    auto* enemy = w->GetComponent<Enemy>();
    EXPECT_EQ(enemy->DSIndex(), 0);
    bool hopped = false;
    for (int i = 0; i < 60 * 4; ++i) {
        e.Frame(kDt);
        // Remembers whether a forced move was seen in any frame, because the move is over again
        // before the loop ends.
        hopped = hopped || enemy->isForcedMoving;
    }
    EXPECT_TRUE(hopped) << "the step moves the unit across";
    EXPECT_LT(w->transform().position().x, -4.f);
    EXPECT_EQ(enemy->DSIndex(), 1) << "left the step on the upper side";
}

TEST_F(StepFixture, AForcedMoveThatCannotArriveSnapsAfterTheTimeOut) {
    // The step's move, as the step asks for it; an enemy with no speed never gets there.
    SceneObject* w = MakeWalker("stuck", {10, 0, 0}, 0);
    auto* enemy = w->GetComponent<Enemy>();
    // Calls the link directly, far from the step, so nothing but this request can start or end the
    // forced move.
    ASSERT_TRUE(battlelink::MoveEnemyTo(*w, {7, 1, 0}));
    const double t0 = Time::time();
    // The time-out must be longer than these 60 frames, or the two checks that follow would find
    // the move already ended.
    e.Step(60);
    EXPECT_EQ(w->transform().position(), Vec3(10, 0, 0)) << "no speed: it waits";
    EXPECT_TRUE(enemy->isForcedMoving);
    // The extra second bounds the loop, so a move that never ends fails the check below instead of
    // running for ever.
    while (enemy->isForcedMoving && Time::time() - t0 < Enemy::kForcedMoveTimeout + 1)
        e.Frame(kDt);
    EXPECT_FALSE(enemy->isForcedMoving);
    EXPECT_NEAR(Time::time() - t0, Enemy::kForcedMoveTimeout, 2 * kDt) << "ends on its time-out";
    // Only the row is taken from the target (7, 1): y becomes 1 while x stays at 10.
    EXPECT_EQ(w->transform().position(), Vec3(10, 1, 0)) << "put on the target's row where it stands";
}

// A defender's straight projectile flying along x (dirX = +1 or -1) at 12 units per second.
SceneObject* MakeBullet(const char* name, Vec3 p, int ds, float dirX) {
    SceneObject* o = CreateObject(name);
    o->SetTag("BulletOfCharacter");
    o->SetLayer(battlelayers::kBulletOfCharacter);
    o->transform().SetPosition(p);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->gravityScale = 0;
    auto* c = o->AddComponent<BoxCollider2D>();
    c->size = {0.3f, 0.3f};
    c->isTrigger = true;
    auto* b = o->AddComponent<BulletManagement::DirectBullet>();
    b->bulletSpeed = 12;
    b->bulletRange = 60;  // it ends at the step or not at all within the test
    // The level the shot was fired from; a step compares it with the level on its far side to
    // decide whether the shot ends there.
    b->dsIndex = ds;
    b->SetDirection({dirX, 0});
    return o;
}

TEST_F(StepFixture, ProjectilesFromTheLowerLevelEndAtTheStep) {
    // A second step at x = 10 whose far (right) side is level 1; the fixture's step at -2.5
    // has level 1 on its left. Shots fly right from x = 7 and left from x = 4.
    SceneObject* up = CreateObject("StepUp");
    up->transform().SetPosition({10, 0, 0});
    auto* box = up->AddComponent<BoxCollider2D>();
    box->size = {1, 18};
    box->isTrigger = true;
    auto* gdc = up->AddComponent<GDCManager>();
    gdc->leftDSIndex = 0;
    gdc->rightDSIndex = 1;
    // A shot stops when the side it flies toward is higher than its own level: from 0 toward 1 it
    // ends, while at level 1 it passes.
    struct Case {
        float fromX;
        float dirX;
        int ds;
        bool stopped;
    } cases[] = {
        {7, 1, 0, true},  // level 0 toward level 1
        {7, 1, 1, false},
        {4, -1, 0, true},  // from the lower right toward level 1
        {4, -1, 1, false},
    };
    std::vector<SceneObject*> shots;
    // Each shot gets its own name, shot0 to shot3, because the parked counts below are asked for
    // by name.
    for (size_t i = 0; i < std::size(cases); ++i)
        shots.push_back(MakeBullet(("shot" + std::to_string(i)).c_str(), {cases[i].fromX, 0, 0}, cases[i].ds,
                                   cases[i].dirX));
    // At 60 frames a second these frames carry a shot 12 * 40 / 60 = 8 units: from 7 to 15 or from
    // 4 to -4, past the step in either direction.
    e.Step(40);
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(ObjectPool::IsParked(shots[i]), cases[i].stopped) << i;
        EXPECT_EQ(ObjectPool::Instance()->ParkedCount(shots[i]->name()), cases[i].stopped ? 1 : 0) << i;
    }
}

TEST(Boundaries, AnEnemyLeavingTheFieldGoesBackToThePool) {
    Engine e;
    CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    SceneObject* edge = CreateObject("LeftBoundary");
    edge->transform().SetPosition({bl::kLeftBoundaryX, 0, 0});
    auto* box = edge->AddComponent<BoxCollider2D>();
    box->size = {2, 40};
    box->isTrigger = true;
    edge->AddComponent<MapBoundaryManager>();
    // The boundary reaches one unit right of its centre and the walker half a unit left of its
    // own, so they touch after 3 - 1 - 0.5 = 1.5 units, a quarter of a second at speed 6.
    SceneObject* w = MakeWalker("runner", {bl::kLeftBoundaryX + 3, 0, 0}, 6);
    e.Step(60);
    EXPECT_TRUE(ObjectPool::IsParked(w));
    EXPECT_FALSE(w->activeSelf());
}

}  // namespace
