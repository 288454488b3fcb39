/*
 * Adds a slowdown to the straight shot through the OnHitEnemy hook.
 */
#include "game/projectiles/bullet_of_lxs_1.h"

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/enemies/enemy.h"

namespace BulletManagement {

void BulletOfLXS_1::OnHitEnemy(engine::SceneObject& enemy) {
    // An enemy finished by the hit may already be inactive or parked in the pool, and must not be
    // slowed there.
    if (!enemy.activeInHierarchy() || ObjectPool::IsParked(&enemy)) return;
    if (auto* e = enemy.GetComponent<Enemy>()) e->SpecialEffect_SlowDown(slowSpeed, duration);
}

LW_REGISTER(BulletOfLXS_1) {
    t.Base<DirectBullet>();
    t.Field("slowSpeed", &BulletOfLXS_1::slowSpeed);
    t.Field("duration", &BulletOfLXS_1::duration);
}

}  // namespace BulletManagement
