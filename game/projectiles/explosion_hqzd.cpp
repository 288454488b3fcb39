/*
 * Registers a blast kind whose steps all run in ExplosionBase.
 */
#include "game/projectiles/explosion_hqzd.h"

namespace BulletManagement {

LW_REGISTER(Explosion_HQZD) {
    t.Field("damageRange", &Explosion_HQZD::damageRange);
    t.Method("DamageTargetInRange", &Explosion_HQZD::DamageTargetInRange);
}

}  // namespace BulletManagement
