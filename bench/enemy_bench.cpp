// A wave at full size: 300 walking strikers of every kind on six rows, held by 72 blocking
// defenders, stepped at 60 Hz after a warm-up in which they have all reached the blockers.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/battle/object_pool.h"
#include "game/characters/character.h"
#include "game/enemies/enemy.h"

namespace {

constexpr int kRows = 6, kCols = 12, kEnemies = 300;
constexpr float kFrame = 1.f / 60;

// Takes every blow and never falls, so the wave stays at full size.
class WallStandIn final : public CharacterManagement::Character {
public:
    uint64_t blows = 0;
    // Counts the blow and ignores its strength, so no amount of damage wears a wall down.
    bool Damage(int) override {
        ++blows;
        return false;
    }
};

// Rows run from y = 6 down to -9, and the columns below from x = -16 to 17.
float RowY(int r) {
    return 6 - 3.f * static_cast<float>(r);
}
float ColX(int c) {
    return -16 + 3.f * static_cast<float>(c);
}

void BM_EnemyWave(benchmark::State& state) {
    engine::Engine e;
    // A fixed seed keeps the random numbers the same from run to run.
    engine::Random::Seed(7);
    battlelayers::Ensure();
    auto* pool = engine::CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    std::vector<WallStandIn*> walls;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            engine::SceneObject* o = engine::CreateObject("Wall");
            o->SetTag("Character");
            o->SetLayer(battlelayers::kCharacter);
            o->transform().SetPosition({ColX(c), RowY(r), 0});
            o->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
            walls.push_back(o->AddComponent<WallStandIn>());
        }
    const char* kinds[] = {"Enemy_MD",   "Enemy_QT",   "Enemy_XAF", "Enemy_YD",  "Enemy_YR", "Enemy_YS",
                           "Enemy_TTMD", "Enemy_LZMD", "Enemy_QF",  "Enemy_GDS", "Enemy_SMR"};
    // Fifty enemies are meant for each row. Rows repeat every 6 and kinds every 11, which share no
    // factor, so each row is given every kind.
    for (int i = 0; i < kEnemies; ++i) {
        const int row = i % kRows;
        engine::SceneObject* obj = pool->GetObject(engine::Templates::Find(kinds[i % std::size(kinds)]));
        // An enemy the pool cannot supply is left out, and the enemies counter then ends below
        // 300.
        if (!obj) continue;
        // Spawns to the right of the last wall, whose edge is at x = 18: from 19 up to just under
        // 26. i = 150 gives x = 22.5 in row 0.
        const engine::Vec2 p{19 + 7 * static_cast<float>(i) / kEnemies, RowY(row)};
        obj->transform().SetPosition({p.x, p.y, 0});
        // The body is placed along with the transform, so both agree before the first step.
        if (auto* rb = obj->GetComponent<engine::Rigidbody2D>()) rb->SetPosition(p);
        if (auto* en = obj->GetComponent<Enemy>()) {
            en->SetSortingOrder(row);
            en->ResetEnemy();
        }
    }
    for (int i = 0; i < 1800; ++i)
        e.Frame(kFrame);  // warm up: the wave stands at the walls
    // Read after the warm-up, so building the walls and taking enemies from the pool are not
    // counted.
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        e.Frame(kFrame);
    const double frames = static_cast<double>(state.iterations());
    // The walls count from their creation, so this total includes the blows of the warm-up.
    uint64_t blows = 0;
    for (const WallStandIn* w : walls)
        blows += w->blows;
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["enemies"] = Enemy::LiveCount();
    state.counters["blows"] = static_cast<double>(blows);
}
BENCHMARK(BM_EnemyWave)->Unit(benchmark::kMicrosecond);

}  // namespace
