/*
 * Turns trigger contacts into hits: OnTriggerEnter2D filters the unit and records it, then the
 * overridable OnTarget deals the damage.
 */
#include "game/projectiles/damage_zone_explosin.h"

#include "engine/core/scene_object.h"
#include "game/projectiles/hit_targets.h"

namespace BulletManagement {

void DamageRange_Explosin::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::SceneObject* unit = DamageZoneHitSet::UnitOf(other);
    if (!unit || hit_.Contains(unit)) return;
    if (!hittargets::IsEnemy(*unit) && !hittargets::IsItem(*unit)) return;
    // Recorded before the damage, so a contact raised during the hit finds the unit listed.
    hit_.Add(unit);
    OnTarget(*unit);
}

void DamageRange_Explosin::OnTarget(engine::SceneObject& target) {
    if (!hittargets::DamageEnemy(target, damage, false)) hittargets::DamageItem(target, damage, false);
}

LW_REGISTER(DamageRange_Explosin) {
    t.Field("damage", &DamageRange_Explosin::damage);
}

}  // namespace BulletManagement
