/*
 * Registers the plain seed on DirectBullet and adds no fields.
 */
#include "game/projectiles/bullet_of_zz_1.h"

namespace BulletManagement {

LW_REGISTER(BulletOfZZ_1) {
    t.Base<DirectBullet>();
}

}  // namespace BulletManagement
