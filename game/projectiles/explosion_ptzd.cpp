/*
 * Registers the damage range and damage method that Explosion_PTZD inherits from ExplosionBase.
 */
#include "game/projectiles/explosion_ptzd.h"

namespace BulletManagement {

LW_REGISTER(Explosion_PTZD) {
    t.Field("damageRange", &Explosion_PTZD::damageRange);
    t.Method("DamageTargetInRange", &Explosion_PTZD::DamageTargetInRange);
}

}  // namespace BulletManagement
