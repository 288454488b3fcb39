/*
 * Registers the damage range and damage method that Explosion_ZDMD inherits from ExplosionBase.
 */
#include "game/projectiles/explosion_zdmd.h"

namespace BulletManagement {

LW_REGISTER(Explosion_ZDMD) {
    t.Field("damageRange", &Explosion_ZDMD::damageRange);
    t.Method("DamageTargetInRange", &Explosion_ZDMD::DamageTargetInRange);
}

}  // namespace BulletManagement
