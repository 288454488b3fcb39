#pragma once
#include "game/projectiles/damage_zone_explosin.h"

namespace BulletManagement {

// The fire blast's zone: damage as usual, and the enemies hit walk slowly for a while.
class DamageRange_Explosion1 : public DamageRange_Explosin {
    LW_COMPONENT(DamageRange_Explosion1)
public:
    float slowSpeed = 0.08f;
    float duration = 4;

protected:
    void OnTarget(engine::SceneObject& target) override;
};

}  // namespace BulletManagement
