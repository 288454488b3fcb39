/*
 * Sets a flag on a defender while its collider touches the light and clears it on exit. Where two
 * zones overlap, leaving one clears the flag until the other's next stay call sets it again.
 */
#include "game/projectiles/light_zone.h"

#include "engine/core/scene_object.h"
#include "game/characters/character.h"
#include "game/projectiles/damage_zone_hit_set.h"

namespace BulletManagement {

void LightEffect::Set(engine::Collider2D& other, bool inside) {
    engine::SceneObject* unit = DamageZoneHitSet::UnitOf(other);
    if (!unit || !unit->CompareTag("Character")) return;
    if (auto* c = unit->GetComponent<CharacterManagement::Character>()) c->SetIsIgnoreSYZD(inside);
}

LW_REGISTER(LightEffect) {}

}  // namespace BulletManagement
