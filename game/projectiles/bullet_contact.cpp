/*
 * Decides what a contact does to the thing touched and tells the projectile, through the result,
 * whether it was used up; false lets it fly on.
 */
#include "game/projectiles/bullet_contact.h"

#include "engine/core/scene_object.h"
#include "game/characters/character.h"
#include "game/projectiles/fog_area.h"
#include "game/projectiles/hit_targets.h"

namespace bulletcontact {

bool FogDamage(const engine::SceneObject& other, int initialDamage, int& damage) {
    const auto* fog = other.GetComponent<BulletManagement::FogArea>();
    if (!fog) return false;
    // Works from the initial damage, not the current one, so a second fog zone replaces the first
    // one's result and does not add to it.
    damage = fog->ChangeDamageOfBullet(initialDamage);
    return true;
}

bool Hit(engine::SceneObject& other, bool reflected, int dsIndex, int damage) {
    // This branch always returns, so a reflected shot can never reach the enemy tests below.
    if (reflected) {
        if (!other.CompareTag("Character")) return false;
        auto* c = other.GetComponent<CharacterManagement::Character>();
        if (!c || !c->IsOnField()) return false;
        c->Damage(damage);
        return true;
    }
    if (other.CompareTag("Enemy") && hittargets::IsEnemy(other)) {
        // A shot on level 1 passes an enemy on level 2 and flies on; items below get no such test.
        if (hittargets::EnemyDSIndex(other) != dsIndex) return false;
        hittargets::DamageEnemy(other, damage, true);
        return true;
    }
    if (other.CompareTag("ItemOfEnemy") && hittargets::IsItem(other)) {
        hittargets::DamageItem(other, damage, true);
        return true;
    }
    return false;
}

bool HitAnyLevel(engine::SceneObject& other, int damage, bool validity) {
    if (other.CompareTag("Enemy") && hittargets::IsEnemy(other)) {
        if (hittargets::IsTurned(other)) return false;
        hittargets::DamageEnemy(other, damage, validity);
        return true;
    }
    if (other.CompareTag("ItemOfEnemy") && hittargets::IsItem(other)) {
        hittargets::DamageItem(other, damage, validity);
        return true;
    }
    return false;
}

}  // namespace bulletcontact
