#pragma once
#include "game/projectiles/direct_bullet.h"

namespace BulletManagement {

// The linking shot (Red): it links the enemy hit, and the link carries the damage to every
// linked enemy at once.
class BulletOfYS_Red : public DirectBullet {
    LW_COMPONENT(BulletOfYS_Red)
public:
    static constexpr int kLinkIndex = 0;
    float duration = 10;
    void OnContact(engine::SceneObject& other) override;
};

}  // namespace BulletManagement
