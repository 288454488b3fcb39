/*
 * Returns the object to the pool after a timed routine; a start request on an inactive object is
 * ignored.
 */
#include "game/projectiles/explosion_auto_destroy.h"

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"

namespace BulletManagement {

void AutoDestroy::StartDestroy(float duration) {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine("Destroy", Later(duration));
}

engine::Routine AutoDestroy::Later(float duration) {
    co_await engine::Wait(duration);
    ObjectPool::Return(&gameObject());
}

LW_REGISTER(AutoDestroy) {}

}  // namespace BulletManagement
