/*
 * Counts a pooled effect down in game time and parks it when the time runs out.
 */
#include "game/enemies/enemy_effect.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/battle/object_pool.h"

void EnemyEffect::DestroyExplosion(float time) {
    // Negative times become 0, because below 0 means idle.
    remaining_ = time < 0 ? 0 : time;
}

void EnemyEffect::Update() {
    if (remaining_ < 0) return;
    remaining_ -= engine::Time::deltaTime();
    if (remaining_ > 0) return;
    remaining_ = -1;
    ObjectPool::Return(&gameObject());
}

LW_REGISTER(EnemyEffect) {}
