#pragma once
#include <cstdint>

#include "game/projectiles/explosion_base.h"

namespace BulletManagement {

// The blast of the end of a summoned bomb.
class Explosion_BLMT : public ExplosionBase {
    LW_COMPONENT(Explosion_BLMT)
public:
    int enableTargetMask = 0;  // kept for the templates; the blast does not use it
protected:
    float LingerTime() const override { return 0.4f; }
    void PlayCue() override;
};

}  // namespace BulletManagement
