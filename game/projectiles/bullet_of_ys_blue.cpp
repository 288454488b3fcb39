/*
 * Slows the enemy once the linked damage is dealt; the inherited `duration` times both the link
 * and the slowdown.
 */
#include "game/projectiles/bullet_of_ys_blue.h"

#include "game/enemies/enemy.h"

namespace BulletManagement {

void BulletOfYS_Blue::AfterLinkedHit(Enemy& e) {
    e.SpecialEffect_SlowDown(slowSpeed, duration);
}

LW_REGISTER(BulletOfYS_Blue) {
    t.Base<BulletOfYS_Red>();
    t.Field("slowSpeed", &BulletOfYS_Blue::slowSpeed);
}

}  // namespace BulletManagement
