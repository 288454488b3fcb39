#pragma once
#include "game/projectiles/direct_bullet.h"

namespace BulletManagement {

// The plain seed: the standard contact rule and nothing more.
class BulletOfZZ_1 : public DirectBullet {
    LW_COMPONENT(BulletOfZZ_1)
};

}  // namespace BulletManagement
