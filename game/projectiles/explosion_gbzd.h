#pragma once
#include "game/projectiles/explosion_base.h"

namespace BulletManagement {

// The blast of the row mortar blowing itself up; it shakes the camera for a second.
class Explosion_GBZD : public ExplosionBase {
    LW_COMPONENT(Explosion_GBZD)
protected:
    float LingerTime() const override { return 2.8f; }
    void Extra() override;
};

}  // namespace BulletManagement
