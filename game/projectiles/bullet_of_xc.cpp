/*
 * Registers the fan shooter's shot on DirectBullet and adds no fields.
 */
#include "game/projectiles/bullet_of_xc.h"

namespace BulletManagement {

LW_REGISTER(BulletOfXC) {
    t.Base<DirectBullet>();
}

}  // namespace BulletManagement
