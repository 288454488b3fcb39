// The player's side at full load: 72 defenders firing straight and homing projectiles from the
// pool at 300 walking enemies, through the real projectile kinds, hit effects and pool.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/battle/map_manager.h"
#include "game/battle/object_pool.h"
#include "game/battle/search_all_targets_in_map.h"
#include "game/projectiles/direct_bullet.h"
#include "game/projectiles/hit_targets.h"
#include "game/projectiles/projectile_templates.h"
#include "game/projectiles/track_bullet.h"

#include "bench/battle_board.h"

using namespace engine;

namespace {

using namespace benchboard;
constexpr int kEnemies = 300;
constexpr float kFireInterval = 0.5f;

// Running totals across the whole board, cleared after the warm-up and divided by the frame count
// at the end.
uint64_t g_hits = 0, g_shots = 0;
Lcg g_respawn{2024};

class BenchEnemy final : public Component {
public:
    int hp = 200;
    // A dead or escaped enemy is moved and healed rather than destroyed, so the number of targets
    // stays constant during the run.
    void FixedUpdate() override {
        const Vec3 p = transform().position();
        if (hp <= 0 || p.x < kLeft) {
            // Back in somewhere on the right half, so the field keeps its mix of distances.
            hp = 200;
            // Next() is in [0, 1), so x falls between half of kRight and kRight; a draw of 0.5
            // gives three quarters of it.
            const float x = kRight * (0.5f + 0.5f * g_respawn.Next());
            transform().SetPosition({x, p.y, 0});
            // The body is moved along with the transform, so that both agree on the new place.
            if (auto* rb = GetComponent<Rigidbody2D>()) rb->SetPosition({x, p.y});
        }
    }
};

class BenchShooter final : public Component {
public:
    const SceneObject* straight = nullptr;
    const SceneObject* homing = nullptr;
    float timer = 0;
    bool homingNext = false;
    void Update() override {
        timer -= Time::deltaTime();
        if (timer > 0) return;
        // Adding the interval instead of assigning it keeps the overshoot, so frame length does
        // not slow the rate: a timer at -0.006 becomes 0.494. With 72 shooters, an interval of 0.5
        // s and 60 frames a second, about 2.4 shots per frame are due.
        timer += kFireInterval;
        ObjectPool* pool = ObjectPool::Instance();
        const Vec3 p = transform().position();
        ++g_shots;
        if (homingNext) {
            SceneObject* o = pool->GetObject(homing);
            // Position and target or direction are set on every shot, because the pool may hand
            // back an object that has flown before.
            o->transform().SetPosition({p.x + 0.5f, p.y, 0});
            o->GetComponent<BulletManagement::TrackBullet>()->SetTarget(
                MapManager::Instance()->SetNearestTarget());
        } else {
            SceneObject* o = pool->GetObject(straight);
            o->transform().SetPosition({p.x + 0.5f, p.y, 0});
            auto* b = o->GetComponent<BulletManagement::DirectBullet>();
            b->SetDSIndex(0);
            b->SetDirection({1, 0});
        }
        homingNext = !homingNext;
    }
};

void InstallEnemyOps() {
    hittargets::EnemyOps ops;
    // Lets the projectile code recognize and hurt a BenchEnemy through plain callbacks.
    ops.has = [](const SceneObject& o) { return o.GetComponent<BenchEnemy>() != nullptr; };
    ops.dsIndex = [](const SceneObject&) { return 0; };
    ops.turned = [](const SceneObject&) { return false; };
    // Uses the component without a null check, so it must be called only for objects that has
    // accepts. It just lowers hp; the enemy's own FixedUpdate does the respawn.
    ops.damage = [](SceneObject& o, int d, bool) {
        o.GetComponent<BenchEnemy>()->hp -= d;
        ++g_hits;
    };
    hittargets::InstallEnemy(ops);
}

// The order matters: the templates must be ensured before Find looks them up, and the detector
// must exist before SpawnWalkers receives it.
void BuildBattle() {
    battlelayers::Ensure();
    InstallEnemyOps();
    CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    projectiletemplates::Ensure();
    SearchAllTargetsInMap* detector = MakeDetector();

    // The shooters' timers draw from this sequence first, so changing the number of shooters also
    // changes the numbers left for the walkers.
    Lcg rng{2024};
    const SceneObject* straight = Templates::Find(projectiletemplates::kStraight);
    const SceneObject* homing = Templates::Find(projectiletemplates::kHoming);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            SceneObject* o = CreateObject("Shooter");
            o->transform().SetPosition({ColX(c), RowY(r), 0});
            auto* s = o->AddComponent<BenchShooter>();
            s->straight = straight;
            s->homing = homing;
            // Random phases spread the shots over the interval; with equal timers all shooters
            // would fire in the same frame.
            s->timer = kFireInterval * rng.Next();
            // A checkerboard start, so about half the shooters open with a homing shot and both
            // kinds are in flight from the outset.
            s->homingNext = (r + c) % 2 == 0;
        }
    SpawnWalkers<BenchEnemy>(kEnemies, "Enemy", rng, detector);
}

void BM_ProjectileStorm(benchmark::State& state) {
    EngineConfig cfg;
    cfg.draw = false;
    Engine e(cfg);
    BuildBattle();
    benchboard::WarmUp(e);
    g_hits = g_shots = 0;
    // Taken after the warm-up, so the difference reported below is the pool's growth during the
    // timed frames. Zero means that every shot and effect reused an existing instance.
    const int madeBefore = ObjectPool::Instance()->InstancesMade();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        e.Frame(1.f / 60);
    const uint64_t allocs = bench::AllocationCount() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["shots_per_frame"] = static_cast<double>(g_shots) / frames;
    state.counters["hits_per_frame"] = static_cast<double>(g_hits) / frames;
    state.counters["pooled_instances"] = static_cast<double>(ObjectPool::Instance()->InstancesMade());
    state.counters["instances_made_while_timed"] =
        static_cast<double>(ObjectPool::Instance()->InstancesMade() - madeBefore);
}
BENCHMARK(BM_ProjectileStorm)->Unit(benchmark::kMicrosecond);

}  // namespace
