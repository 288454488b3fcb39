/*
 * Adds a camera shake to the shared blast, which calls Extra just before switching its zone on.
 */
#include "game/projectiles/explosion_gbzd.h"

#include "game/battle/camera_shake.h"

namespace BulletManagement {

void Explosion_GBZD::Extra() {
    if (CameraShake* c = CameraShake::Instance()) c->ShakeCamera(1);
}

LW_REGISTER(Explosion_GBZD) {
    t.Field("damageRange", &Explosion_GBZD::damageRange);
    t.Method("DamageTargetInRange", &Explosion_GBZD::DamageTargetInRange);
}

}  // namespace BulletManagement
