/*
 * Registers the zone under its own name, with inherited behaviour.
 */
#include "game/projectiles/damage_zone_explosion_blmt.h"

namespace BulletManagement {

LW_REGISTER(DamageRange_Explosion_BLMT) {
    t.Base<DamageRange_Explosin>();
}

}  // namespace BulletManagement
