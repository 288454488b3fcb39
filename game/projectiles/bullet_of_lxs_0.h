#pragma once
#include "game/projectiles/direct_bullet.h"

namespace BulletManagement {

// The volley shooter's plain needle: the standard contact rule.
class BulletOfLXS_0 : public DirectBullet {
    LW_COMPONENT(BulletOfLXS_0)
};

}  // namespace BulletManagement
