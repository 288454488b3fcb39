/*
 * Deals blast damage through the base class's filter, then slows the enemies that are still out.
 */
#include "game/projectiles/damage_zone_explosion1.h"

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/projectiles/hit_targets.h"

namespace BulletManagement {

// The base has already recorded the unit, so the slow-down also comes once per activation.
void DamageRange_Explosion1::OnTarget(engine::SceneObject& target) {
    if (hittargets::DamageEnemy(target, damage, false)) {
        // The blast may have finished it: a parked enemy takes no more effects.
        if (target.activeInHierarchy() && !ObjectPool::IsParked(&target))
            if (auto* e = target.GetComponent<Enemy>()) e->SpecialEffect_SlowDown(slowSpeed, duration);
        return;
    }
    hittargets::DamageItem(target, damage, false);
}

LW_REGISTER(DamageRange_Explosion1) {
    // Listed here although inherited, because this registration names no base.
    t.Field("damage", &DamageRange_Explosion1::damage);
    t.Field("slowSpeed", &DamageRange_Explosion1::slowSpeed);
    t.Field("duration", &DamageRange_Explosion1::duration);
}

}  // namespace BulletManagement
