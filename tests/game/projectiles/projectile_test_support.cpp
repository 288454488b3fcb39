#include "tests/game/projectiles/projectile_test_support.h"

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/battle/battle_layers.h"
#include "game/battle/map_manager.h"
#include "game/battle/object_pool.h"
#include "game/battle/search_all_targets_in_map.h"
#include "game/projectiles/hit_targets.h"
#include "game/projectiles/projectile_templates.h"

using namespace engine;

namespace projtest {

LW_REGISTER(TestEnemy) {}

// The tag decides whether a TestEnemy answers as enemy or as item. The other functions use the
// component without a null check, so has must be true for an object before they are called.
void InstallTestEnemies() {
    hittargets::EnemyOps e;
    e.has = [](const SceneObject& o) {
        return o.GetComponent<TestEnemy>() != nullptr && o.CompareTag("Enemy");
    };
    e.dsIndex = [](const SceneObject& o) { return o.GetComponent<TestEnemy>()->dsIndex; };
    e.turned = [](const SceneObject& o) { return o.GetComponent<TestEnemy>()->turned; };
    // Only records: nothing dies at zero hit points, so the enemy stays in place and its hit count
    // remains readable.
    e.damage = [](SceneObject& o, int d, bool v) {
        auto* t = o.GetComponent<TestEnemy>();
        t->hp -= d;
        ++t->hits;
        t->lastDamage = d;
        t->lastValidity = v;
    };
    hittargets::InstallEnemy(e);
    hittargets::ItemOps i;
    i.has = [](const SceneObject& o) {
        return o.GetComponent<TestEnemy>() != nullptr && o.CompareTag("ItemOfEnemy");
    };
    i.damage = e.damage;
    hittargets::InstallItem(i);
}

SceneObject* MakeEnemy(Vec3 at, int dsIndex, const char* tag) {
    SceneObject* o = CreateObject("Enemy");
    o->SetTag(tag);
    o->SetLayer(battlelayers::kEnemy);
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody2D>();
    // Kinematic, so neither gravity nor a collision shifts the enemy from the place the test gave
    // it.
    rb->bodyType = RigidbodyType2D::Kinematic;
    o->AddComponent<BoxCollider2D>()->size = {1, 2};
    o->AddComponent<TestEnemy>()->dsIndex = dsIndex;
    return o;
}

void World::Build() {
    InstallTestEnemies();
    pool = CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    SceneObject* detector = CreateObject("Detector");
    // The detector is its own start point.
    detector->AddComponent<SearchAllTargetsInMap>()->startPoint.Reset(detector);
    SceneObject* m = CreateObject("MapManager");
    map = m->AddComponent<MapManager>();
    map->targetDetector.Reset(detector);
    projectiletemplates::Ensure();
}

}  // namespace projtest
