/*
 * Sorts each unit touched by a pulse into character, enemy or item, records it, shows a flash and
 * deals the damage. The hit set is cleared on enable, so every new activation can hit the same
 * units again.
 */
#include "game/projectiles/electric_zone_damage.h"

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/characters/character.h"
#include "game/projectiles/explosion_auto_destroy.h"
#include "game/projectiles/hit_targets.h"
#include "game/ui/marker_components.h"

namespace BulletManagement {

void DL_DamageInRange::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::SceneObject* unit = DamageZoneHitSet::UnitOf(other);
    if (!unit || hit_.Contains(unit)) return;
    if (auto* c = unit->GetComponent<CharacterManagement::Character>()) {
        hit_.Add(unit);
        // Tested after recording, so a marked character is skipped early on later contacts.
        if (unit->GetComponent<MY_DLSH>()) return;
        // The flash reads the unit's position, so it comes before damage that might remove the
        // unit.
        Flash(*unit);
        c->Damage(damage);
    } else if (hittargets::IsEnemy(*unit)) {
        hit_.Add(unit);
        Flash(*unit);
        hittargets::DamageEnemy(*unit, damage, false);
    } else if (hittargets::IsItem(*unit)) {
        hit_.Add(unit);
        Flash(*unit);
        hittargets::DamageItem(*unit, damage, false);
    }
}

void DL_DamageInRange::Flash(engine::SceneObject& at) {
    ObjectPool* p = ObjectPool::Instance();
    // Without a pool or a template there is no flash, but the caller still deals damage.
    if (!p || damageEffect.empty()) return;
    engine::SceneObject* fx = p->GetObject(damageEffect);
    if (!fx) return;
    fx->transform().SetPosition(at.transform().position());
    if (auto* a = fx->GetComponent<AutoDestroy>())
        a->StartDestroy(kFlashTime);
    else
        p->PushObject(fx);  // a flash that cannot return by itself is not shown
}

LW_REGISTER(DL_DamageInRange) {
    t.Field("damage", &DL_DamageInRange::damage);
    t.Field("damageEffect", &DL_DamageInRange::damageEffect);
}

}  // namespace BulletManagement
