#pragma once
#include "game/projectiles/track_bullet.h"

namespace BulletManagement {

// The homing shot of the board-wide shooter: the homing kind's rule, any terrain level.
class BulletOfHD_0 : public TrackBullet {
    LW_COMPONENT(BulletOfHD_0)
};

}  // namespace BulletManagement
