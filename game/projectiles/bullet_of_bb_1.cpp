/*
 * Registers the fire shell on BulletOfBB_0 and adds no fields.
 */
#include "game/projectiles/bullet_of_bb_1.h"

namespace BulletManagement {

LW_REGISTER(BulletOfBB_1) {
    t.Base<BulletOfBB_0>();
}

}  // namespace BulletManagement
