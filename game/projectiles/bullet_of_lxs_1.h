#pragma once
#include "game/projectiles/direct_bullet.h"

namespace BulletManagement {

// The icy needle: the enemy hit walks slowly for a while.
class BulletOfLXS_1 : public DirectBullet {
    LW_COMPONENT(BulletOfLXS_1)
public:
    float slowSpeed = 0.08f;
    float duration = 4;
    void OnHitEnemy(engine::SceneObject& enemy) override;
};

}  // namespace BulletManagement
