#pragma once
#include "game/projectiles/direct_bullet.h"

namespace BulletManagement {

// The seed shooter's icy seed: the enemy hit walks slowly for a while.
class BulletOfZZ_0 : public DirectBullet {
    LW_COMPONENT(BulletOfZZ_0)
public:
    float slowSpeed = 0.08f;
    float duration = 4;
    void OnHitEnemy(engine::SceneObject& enemy) override;
};

}  // namespace BulletManagement
