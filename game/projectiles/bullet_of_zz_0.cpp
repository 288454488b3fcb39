/*
 * Slows an enemy after a hit, provided that it is still active, is not parked in the pool and has
 * an Enemy component; the field values set how slowly and how long.
 */
#include "game/projectiles/bullet_of_zz_0.h"

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/enemies/enemy.h"

namespace BulletManagement {

void BulletOfZZ_0::OnHitEnemy(engine::SceneObject& enemy) {
    if (!enemy.activeInHierarchy() || ObjectPool::IsParked(&enemy)) return;  // the hit finished it
    if (auto* e = enemy.GetComponent<Enemy>()) e->SpecialEffect_SlowDown(slowSpeed, duration);
}

LW_REGISTER(BulletOfZZ_0) {
    t.Base<DirectBullet>();
    t.Field("slowSpeed", &BulletOfZZ_0::slowSpeed);
    t.Field("duration", &BulletOfZZ_0::duration);
}

}  // namespace BulletManagement
