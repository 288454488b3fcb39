#pragma once
#include "game/projectiles/explosion_base.h"

namespace BulletManagement {

// The blast of a dying bomb carrier.
class Explosion_ZDMD : public ExplosionBase {
    LW_COMPONENT(Explosion_ZDMD)
protected:
    float LingerTime() const override { return 1.8f; }
};

}  // namespace BulletManagement
