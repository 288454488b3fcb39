/*
 * Registers the plain needle on DirectBullet and adds no fields.
 */
#include "game/projectiles/bullet_of_lxs_0.h"

namespace BulletManagement {

LW_REGISTER(BulletOfLXS_0) {
    t.Base<DirectBullet>();
}

}  // namespace BulletManagement
