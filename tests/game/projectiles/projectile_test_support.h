#pragma once
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

class ObjectPool;
class MapManager;

namespace projtest {

// The smallest enemy the projectiles can meet: a level, hit points and a side.
class TestEnemy : public engine::Component {
    LW_COMPONENT(TestEnemy)
public:
    int dsIndex = 0;
    int hp = 1000;
    int hits = 0;
    int lastDamage = 0;
    bool lastValidity = false;
    bool turned = false;
};

// The enemy ops for the projectiles, reaching TestEnemy.
void InstallTestEnemies();
engine::SceneObject* MakeEnemy(engine::Vec3 at, int dsIndex, const char* tag = "Enemy");

struct World {
    ObjectPool* pool = nullptr;
    MapManager* map = nullptr;
    void Build();  // pool, board detector, templates and layer rules
};

}  // namespace projtest
