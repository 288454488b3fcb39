#pragma once
#include "game/projectiles/bullet_of_bb_0.h"

namespace BulletManagement {

// The row mortar's fire shell: it lands and starts its blast like the plain shell; only its
// template's blast differs.
class BulletOfBB_1 : public BulletOfBB_0 {
    LW_COMPONENT(BulletOfBB_1)
};

}  // namespace BulletManagement
