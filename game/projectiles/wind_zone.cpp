/*
 * Slows tagged enemies touching the trigger: every enter or stay contact is traced to its unit and
 * applies the slowdown again, so the effect is renewed for as long as contacts keep coming.
 */
#include "game/projectiles/wind_zone.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "game/enemies/enemy.h"
#include "game/projectiles/damage_zone_hit_set.h"

namespace BulletManagement {

void WindArea::OnTriggerStay2D(engine::Collider2D& other) {
    engine::SceneObject* unit = DamageZoneHitSet::UnitOf(other);
    if (!unit || !unit->CompareTag("Enemy")) return;
    if (auto* e = unit->GetComponent<Enemy>()) e->SpecialEffect_SlowDown(slowSpeed, duration);
}

LW_REGISTER(WindArea) {
    t.Field("slowSpeed", &WindArea::slowSpeed);
    t.Field("duration", &WindArea::duration);
}

}  // namespace BulletManagement
