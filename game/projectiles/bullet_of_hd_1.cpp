/*
 * Adds a walk-backward effect to the straight shot through the OnHitEnemy hook.
 */
#include "game/projectiles/bullet_of_hd_1.h"

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/enemies/enemy.h"

namespace BulletManagement {

void BulletOfHD_1::OnHitEnemy(engine::SceneObject& enemy) {
    // The hit may have finished the enemy, and an inactive or parked one must not start walking.
    if (!enemy.activeInHierarchy() || ObjectPool::IsParked(&enemy)) return;
    if (auto* e = enemy.GetComponent<Enemy>()) e->SpecialEffect_WalkBackward(duration);
}

LW_REGISTER(BulletOfHD_1) {
    t.Base<DirectBullet>();
    t.Field("duration", &BulletOfHD_1::duration);
}

}  // namespace BulletManagement
