/*
 * Spends a budget of hits over one flight: SetEffectiveTimes fills it and forgets earlier targets,
 * each accepted hit takes one, and the last one destroys the shot.
 */
#include "game/projectiles/bullet_of_jk_0.h"

#include "engine/core/scene_object.h"
#include "game/projectiles/bullet_contact.h"

namespace BulletManagement {

void BulletOfJK_0::SetEffectiveTimes(int times) {
    effectiveTimes = times;
    hit_.Clear();
}

void BulletOfJK_0::OnContact(engine::SceneObject& other) {
    if (IsParked() || effectiveTimes <= 0) return;
    const bool reflected = bulletState == BulletState::Disable;
    if (!reflected && !other.CompareTag("Enemy") && !other.CompareTag("ItemOfEnemy")) return;
    if (hit_.Contains(&other)) return;  // one hit per target over the whole flight
    // A refused contact is neither remembered nor counted, so that target can still be hit later.
    if (!bulletcontact::Hit(other, reflected, dsIndex, bulletDamage)) return;
    hit_.Add(&other);
    if (--effectiveTimes <= 0) DestroyBullet();
}

void BulletOfJK_0::DestroyBullet() {
    hit_.Clear();
    // At zero, OnContact ignores everything until SetEffectiveTimes is called again.
    effectiveTimes = 0;
    DirectBullet::DestroyBullet();
}

LW_REGISTER(BulletOfJK_0) {
    t.Base<DirectBullet>();
    t.Field("effectiveTimes", &BulletOfJK_0::effectiveTimes);
}

}  // namespace BulletManagement
