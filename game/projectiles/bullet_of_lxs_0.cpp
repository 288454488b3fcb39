#include "game/projectiles/bullet_of_lxs_0.h"

namespace BulletManagement {

LW_REGISTER(BulletOfLXS_0) { t.Field("initialDamage", &BulletOfLXS_0::initialDamage); }

}  // namespace BulletManagement
