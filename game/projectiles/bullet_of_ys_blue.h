#pragma once
#include "game/projectiles/direct_bullet.h"

namespace BulletManagement {

// The linking shot (Blue): it links the enemy hit, and the link carries the damage to every
// linked enemy at once.
class BulletOfYS_Blue : public DirectBullet {
    LW_COMPONENT(BulletOfYS_Blue)
public:
    static constexpr int kLinkIndex = 1;
    float slowSpeed = 0.08f;
    float duration = 10;
    void OnContact(engine::SceneObject& other) override;
};

}  // namespace BulletManagement
