#pragma once
#include "game/projectiles/damage_zone_explosin.h"

namespace BulletManagement {

// The burst's zone of the summoned blaster: hits as the plain damage zone does; a kind of its own so
// templates can name it.
class DamageRange_Explosion_BLMT : public DamageRange_Explosin {
    LW_COMPONENT(DamageRange_Explosion_BLMT)
};

}  // namespace BulletManagement
