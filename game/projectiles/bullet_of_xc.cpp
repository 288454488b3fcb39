#include "game/projectiles/bullet_of_xc.h"

namespace BulletManagement {

LW_REGISTER(BulletOfXC) { t.Field("initialDamage", &BulletOfXC::initialDamage); }

}  // namespace BulletManagement
