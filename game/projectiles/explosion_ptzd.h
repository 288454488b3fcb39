#pragma once
#include "game/projectiles/explosion_base.h"

namespace BulletManagement {

// The blast of the shell of the row mortar's first skill.
class Explosion_PTZD : public ExplosionBase {
    LW_COMPONENT(Explosion_PTZD)
protected:
    float LingerTime() const override { return 1.8f; }
};

}  // namespace BulletManagement
