// The endless board at full load: 72 real row shooters of every kind and skill from the shipped
// templates, 300 walkers coming in, and everything the shots, blasts and chains make.
#include <benchmark/benchmark.h>

#include <cstdint>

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
#include "game/characters/character.h"
#include "game/projectiles/hit_targets.h"

#include "bench/battle_board.h"

using namespace engine;

namespace {

using namespace benchboard;
constexpr int kWalkers = 300;
// BuildBoard picks from these by index modulo a literal 7, so that number must change with the
// length of this list.
constexpr const char* kKinds[] = {"Character_ZZ", "Character_JK", "Character_BB", "Character_LXS",
                                  "Character_YS", "Character_XC", "Character_HD"};

Lcg g_respawn{77};
uint64_t g_hits = 0;

// A target that never leaves the board: at zero hp or past the left edge it is healed and put back
// in the right half, which keeps the load steady.
class Walker final : public Component {
public:
    int hp = 300;
    void FixedUpdate() override {
        const Vec3 p = transform().position();
        if (hp <= 0 || p.x < kLeft) {
            hp = 300;
            const float x = kRight * (0.5f + 0.5f * g_respawn.Next());
            transform().SetPosition({x, p.y, 0});
            // The body gets the same place as the transform, so the two do not disagree.
            if (auto* rb = GetComponent<Rigidbody2D>()) rb->SetPosition({x, p.y});
        }
    }
};

void InstallWalkerOps() {
    hittargets::EnemyOps ops;
    ops.has = [](const SceneObject& o) { return o.GetComponent<Walker>() != nullptr; };
    ops.dsIndex = [](const SceneObject&) { return 0; };
    ops.turned = [](const SceneObject&) { return false; };
    // Overkill may take hp below zero, and several hits can land before the next FixedUpdate; each
    // one counts in g_hits.
    ops.damage = [](SceneObject& o, int d, bool) {
        o.GetComponent<Walker>()->hp -= d;
        ++g_hits;
    };
    hittargets::InstallEnemy(ops);
}

// Sets up layers and enemy callbacks first, then the pool that supplies the shooters, and the
// walkers last, since they need the detector.
void BuildBoard() {
    battlelayers::Ensure();
    InstallWalkerOps();
    ObjectPool* pool = CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    SearchAllTargetsInMap* detector = MakeDetector();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            // The kind changes with every cell and the first SetIndex argument after every seven,
            // so the 21 combinations repeat. Cell 30 gets kind 30 % 7 = 2, Character_BB, and
            // SetIndex(1, 3, 102), from 30 / 7 = 4 and 4 % 3 = 1.
            const int i = r * kCols + c;
            SceneObject* o = pool->GetObject(kKinds[i % 7]);
            // A kind the pool cannot supply leaves its cell empty, which lightens the load without
            // an error.
            if (!o) continue;
            o->transform().SetPosition({ColX(c), RowY(r), 0});
            if (auto* ch = o->GetComponent<CharacterManagement::Character>())
                ch->SetIndex((i / 7) % 3, 3, 100 + i % 7);
        }
    // Made anew for each run, so the walkers are spawned from the same sequence every time.
    Lcg rng{77};
    SpawnWalkers<Walker>(kWalkers, "Walker", rng, detector);
}

void BM_SaturatedBoard(benchmark::State& state) {
    EngineConfig cfg;
    cfg.draw = false;
    Engine e(cfg);
    BuildBoard();
    benchboard::WarmUp(e);
    g_hits = 0;
    // The warm-up's instances are excluded, so the counter shows only what was still being created
    // under load.
    const int madeBefore = ObjectPool::Instance()->InstancesMade();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        e.Frame(1.f / 60);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["hits_per_frame"] = static_cast<double>(g_hits) / frames;
    state.counters["instances_made_while_timed"] =
        static_cast<double>(ObjectPool::Instance()->InstancesMade() - madeBefore);
}
BENCHMARK(BM_SaturatedBoard)->Unit(benchmark::kMillisecond);

}  // namespace
