#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

class ObjectPool;

namespace explosiontest {

// The smallest thing a blast can hurt: hit points and a count of hits.
class ZoneTarget : public engine::Component {
    LW_COMPONENT(ZoneTarget)
public:
    int hp = 1000;
    int hits = 0;
    int lastDamage = 0;
    bool lastValidity = true;
};

struct World {
    std::unique_ptr<engine::Engine> e;
    ObjectPool* pool = nullptr;
    World();
    ~World();
    void Step(int frames) { e->Step(frames); }
    // An enemy (or, with tag "ItemOfEnemy", an item) with `colliders` box colliders.
    engine::SceneObject* Target(engine::Vec3 at, const char* tag = "Enemy", int colliders = 1);
    ZoneTarget* Of(engine::SceneObject* o) const;
};

// Templates: "TestExplosion_PTZD" (zone radius 2, damage 50), "TestChain_3" (3 pieces, range 5,
// damage 40), "TestChain_Uneven" (3 lines, 2 flashes), "TestElectric" (zone radius 2, 20).
void EnsureTemplates();

}  // namespace explosiontest
