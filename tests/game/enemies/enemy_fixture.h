#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/characters/character.h"
#include "game/enemies/enemy.h"

namespace enemytest {

// A defender stand-in that blocks a row: counts the blows, optionally hurts the striker back.
class Blocker : public CharacterManagement::Character {
public:
    int hits = 0;
    int taken = 0;
    bool hurtBack = false;
    bool Damage(int damage) override {
        if (!IsOnField()) return false;
        ++hits;
        taken += damage;
        return hurtBack;
    }
};

// A small field: an engine stepped at 60 Hz, the pool, and helpers to place enemies and blockers.
struct EnemyField : ::testing::Test {
    static constexpr float kFrame = 1.f / 60;
    engine::Engine e;
    ObjectPool* pool = nullptr;

    void SetUp() override;
    void Step(float seconds);
    void Frames(int n);
    template <class T = Enemy>
    T* Spawn(const std::string& templateName, engine::Vec2 at, int row = 0) {
        return dynamic_cast<T*>(SpawnEnemy(templateName, at, row));
    }
    Enemy* SpawnEnemy(const std::string& templateName, engine::Vec2 at, int row);
    Blocker* PlaceBlocker(engine::Vec2 at);
    float X(const Enemy* en) const;
};

}  // namespace enemytest
