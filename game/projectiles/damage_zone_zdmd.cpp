/*
 * Gives each character or active enemy one hit per activation, with enter and stay contacts
 * sharing one path.
 */
#include "game/projectiles/damage_zone_zdmd.h"

#include "engine/core/scene_object.h"
#include "game/characters/character.h"
#include "game/projectiles/hit_targets.h"

namespace BulletManagement {

void DamageRange_ZDMD::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::SceneObject* unit = DamageZoneHitSet::UnitOf(other);
    if (!unit || hit_.Contains(unit)) return;
    if (auto* c = unit->GetComponent<CharacterManagement::Character>()) {
        hit_.Add(unit);
        c->Damage(damage);
    } else if (hittargets::IsEnemy(*unit) && unit->activeInHierarchy()) {
        // An inactive enemy is not recorded, so a later stay contact can still hit it once active.
        hit_.Add(unit);
        hittargets::DamageEnemy(*unit, damage, false);
    }
}

LW_REGISTER(DamageRange_ZDMD) {
    t.Field("damage", &DamageRange_ZDMD::damage);
}

}  // namespace BulletManagement
