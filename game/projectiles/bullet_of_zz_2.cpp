/*
 * Adds a rest to the straight shot through the OnHitEnemy hook.
 */
#include "game/projectiles/bullet_of_zz_2.h"

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/enemies/enemy.h"

namespace BulletManagement {

void BulletOfZZ_2::OnHitEnemy(engine::SceneObject& enemy) {
    // The hit may have finished the enemy, and an inactive or parked one must not be put to rest.
    if (!enemy.activeInHierarchy() || ObjectPool::IsParked(&enemy)) return;
    if (auto* e = enemy.GetComponent<Enemy>()) e->SpecialEffect_Rest(duration);
}

LW_REGISTER(BulletOfZZ_2) {
    t.Base<DirectBullet>();
    t.Field("duration", &BulletOfZZ_2::duration);
}

}  // namespace BulletManagement
