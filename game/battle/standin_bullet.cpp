/*
 * Ends a projectile by returning it to the pool or destroying it; the early return keeps repeated
 * calls from raising the count or pushing it twice.
 */
#include "game/battle/standin_bullet.h"

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"

void StandinBullet::DestroyBullet() {
    if (ObjectPool::IsParked(&gameObject()) || gameObject().isDestroying()) return;
    ++destroyed;
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->PushObject(&gameObject());
    else
        engine::Destroy(&gameObject());
}

LW_REGISTER(StandinBullet) {
    t.Field("dsIndex", &StandinBullet::dsIndex);
    t.Method("DestroyBullet", &StandinBullet::DestroyBullet);
}
