/*
 * Registers the zone with its base; the behaviour is all inherited.
 */
#include "game/projectiles/damage_zone_explosion0.h"

namespace BulletManagement {

LW_REGISTER(DamageRange_Explosion0) {
    t.Base<DamageRange_Explosin>();
}

}  // namespace BulletManagement
