#pragma once
#include "game/projectiles/direct_bullet.h"

namespace BulletManagement {

// A straight shot that sends the enemy hit walking backward for a while.
class BulletOfHD_1 : public DirectBullet {
    LW_COMPONENT(BulletOfHD_1)
public:
    float duration = 4;
    void OnHitEnemy(engine::SceneObject& enemy) override;
};

}  // namespace BulletManagement
