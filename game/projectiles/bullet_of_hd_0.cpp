/*
 * Registers the homing shot on TrackBullet and adds no fields.
 */
#include "game/projectiles/bullet_of_hd_0.h"

namespace BulletManagement {

LW_REGISTER(BulletOfHD_0) {
    t.Base<TrackBullet>();
}

}  // namespace BulletManagement
