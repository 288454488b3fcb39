#pragma once
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

class ObjectPool;

namespace shootertest {

// Counts the launches of each test projectile kind (by `kind`).
class ShotProbe : public engine::Component {
    LW_COMPONENT(ShotProbe)
public:
    static inline std::array<int, 12> fired{};
    int kind = 0;
    void OnEnable() override { ++fired[static_cast<size_t>(kind)]; }
};

class TestFoe : public engine::Component {
    LW_COMPONENT(TestFoe)
public:
    int hp = 100000;
    int hits = 0;
    int lastDamage = 0;
};

struct World {
    std::unique_ptr<engine::Engine> e;
    ObjectPool* pool = nullptr;
    World();
    ~World();
    void Step(int frames) { e->Step(frames); }
    engine::SceneObject* Foe(engine::Vec3 at);
    // A shooter of template `name` at `at` in variant `skill`, placed and active.
    engine::SceneObject* Shooter(const char* name, engine::Vec3 at, int skill);
};

// Test templates: "T_ZZ" (Character_ZZ firing "T_ZZ_0/1/2", probe kinds 0..2) and "T_JK"
// (Character_JK firing "T_JK_0", probe kind 3, with a fog child), "T_LXS" (kinds 4..6, the
// bursting one splinters into "T_LXS_S", kind 7), "T_XC" (straight kind 8, fan kind 9, start
// points one row above and below), "T_HD" (homing kind 10, straight kind 11).
void EnsureTemplates();

}  // namespace shootertest
