/*
 * Sorts a contact three ways: fog changes the damage, items and reflected hits follow the shared
 * contact rule, and an enemy on the shot's own level is linked and hurt through the
 * EnemiesManager.
 */
#include "game/projectiles/bullet_of_ys_red.h"

#include "engine/core/scene_object.h"
#include "game/battle/enemies_manager.h"
#include "game/battle/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/projectiles/bullet_contact.h"
#include "game/projectiles/hit_targets.h"

namespace BulletManagement {

void BulletOfYS_Red::OnContact(engine::SceneObject& other) {
    if (IsParked()) return;
    if (bulletcontact::FogDamage(other, initialDamage, currentDamage)) {
        if (auto* f = fogTrail.Get()) f->SetActive(true);
        return;
    }
    const bool reflected = bulletState == BulletState::Disable;
    const bool enemy = !reflected && other.CompareTag("Enemy") && hittargets::IsEnemy(other);
    if (!enemy) {
        if (!reflected && !other.CompareTag("ItemOfEnemy")) return;
        if (bulletcontact::Hit(other, reflected, dsIndex, currentDamage)) DestroyBullet();
        return;
    }
    if (hittargets::EnemyDSIndex(other) != dsIndex) return;
    Enemy* e = other.GetComponent<Enemy>();
    // Without an enemies manager there is no link, so no linked damage either.
    if (EnemiesManager* m = EnemiesManager::Instance()) {
        // Linking comes first, so that the enemy just hit is among the linked ones when the damage
        // goes out.
        if (e) e->SpecialEffect_Linked(duration, LinkIndex());
        m->DamageLinkedTargets(currentDamage);
    }
    // The linked damage may have finished this enemy, so its state is tested only now.
    if (e && other.activeInHierarchy() && !ObjectPool::IsParked(&other)) AfterLinkedHit(*e);
    // The shot is spent here even when there was no manager to deal damage.
    DestroyBullet();
}

LW_REGISTER(BulletOfYS_Red) {
    t.Base<DirectBullet>();
    t.Field("duration", &BulletOfYS_Red::duration);
}

}  // namespace BulletManagement
