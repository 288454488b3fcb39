#pragma once
#include "game/projectiles/direct_bullet.h"

namespace BulletManagement {

// The strong seed: the enemy hit stops to rest.
class BulletOfZZ_2 : public DirectBullet {
    LW_COMPONENT(BulletOfZZ_2)
public:
    float duration = 8;
    void OnHitEnemy(engine::SceneObject& enemy) override;
};

}  // namespace BulletManagement
