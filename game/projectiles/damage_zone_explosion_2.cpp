/*
 * Registers another zone kind that behaves exactly as its base.
 */
#include "game/projectiles/damage_zone_explosion_2.h"

namespace BulletManagement {

LW_REGISTER(DamageRange_Explosion_2) {
    t.Base<DamageRange_Explosin>();
}

}  // namespace BulletManagement
