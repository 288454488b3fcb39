#pragma once
// The endless-size board the battle benchmarks share: its geometry, a tiny repeatable random
// source, the board-wide detector and the walking enemies.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/battle/battle_layers.h"
#include "game/battle/map_manager.h"
#include "game/battle/object_pool.h"
#include "game/battle/search_all_targets_in_map.h"

namespace benchboard {

constexpr int kRows = 6, kCols = 12;
constexpr float kRight = 22, kLeft = -18;

inline float RowY(int r) {
    return -7.5f + 3.f * static_cast<float>(r);
}
inline float ColX(int c) {
    return -16.f + 3.f * static_cast<float>(c);
}

struct Lcg {
    uint32_t s;
    explicit Lcg(uint32_t seed) : s(seed) {}
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.f;
    }
};

// The detector at the board's left edge, known to a MapManager as the battle has it.
// 30 s of battle, then pools with room for half as many again as were ever out at once, so
// the timed frames meet the pools at their working size as a loaded battle would.
inline void WarmUp(engine::Engine& e) {
    for (int i = 0; i < 1800; ++i)
        e.Frame(1.f / 60);
    if (ObjectPool* pool = ObjectPool::Instance()) pool->Reserve(1.5f);
    e.Frame(1.f / 60);
}

inline SearchAllTargetsInMap* MakeDetector() {
    engine::SceneObject* detectorObj = engine::CreateObject("Detector");
    auto* detector = detectorObj->AddComponent<SearchAllTargetsInMap>();
    detector->startPoint.Reset(detectorObj);
    detectorObj->transform().SetPosition({kLeft, 0, 0});
    MapManager* map = engine::CreateObject("MapManager")->AddComponent<MapManager>();
    map->targetDetector.Reset(detectorObj);
    return detector;
}

// `count` kinematic walkers with behaviour T spread over the rows, all in the detector's list.
template <class T>
void SpawnWalkers(int count, const char* name, Lcg& rng, SearchAllTargetsInMap* detector) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = engine::CreateObject(name);
        o->SetTag("Enemy");
        o->SetLayer(battlelayers::kEnemy);
        o->transform().SetPosition({kLeft + (kRight - kLeft) * rng.Next(), RowY(i % kRows), 0});
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        rb->bodyType = engine::RigidbodyType2D::Kinematic;
        rb->SetVelocity({-1, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = {1, 1.6f};
        o->AddComponent<T>();
        detector->TargetEntered(*o);
    }
}

}  // namespace benchboard
