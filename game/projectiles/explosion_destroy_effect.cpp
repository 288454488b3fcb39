/*
 * Returns an effect to the pool through a delayed call.
 */
#include "game/projectiles/explosion_destroy_effect.h"

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"

namespace BulletManagement {

void DestroyEffect::DestroyExplosion(float duration) {
    // Keeps one call pending: a new request replaces the old delay.
    CancelInvoke("Recycle");
    Invoke("Recycle", duration);
}

void DestroyEffect::Recycle() {
    ObjectPool::Return(&gameObject());
}

LW_REGISTER(DestroyEffect) {
    t.Method("Recycle", &DestroyEffect::Recycle);
}

}  // namespace BulletManagement
