#pragma once
#include "game/projectiles/direct_bullet.h"

namespace BulletManagement {

// The fan shooter's single straight shot: the standard contact rule.
class BulletOfXC : public DirectBullet {
    LW_COMPONENT(BulletOfXC)
};

}  // namespace BulletManagement
