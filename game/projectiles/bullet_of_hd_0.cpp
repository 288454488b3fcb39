#include "game/projectiles/bullet_of_hd_0.h"

namespace BulletManagement {

LW_REGISTER(BulletOfHD_0) { t.Field("initialDamage", &BulletOfHD_0::initialDamage); }

}  // namespace BulletManagement
