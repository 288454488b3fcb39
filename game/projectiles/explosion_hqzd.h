#pragma once
#include "game/projectiles/explosion_base.h"

namespace BulletManagement {

// The blast of the fire shell of the row mortar's second skill.
class Explosion_HQZD : public ExplosionBase {
    LW_COMPONENT(Explosion_HQZD)
protected:
    float LingerTime() const override { return 1.8f; }
};

}  // namespace BulletManagement
