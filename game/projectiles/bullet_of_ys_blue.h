#pragma once
#include "game/projectiles/bullet_of_ys_red.h"

namespace BulletManagement {

// The linking shot (Blue): links like the red one, on its own link, and slows the enemy hit.
class BulletOfYS_Blue : public BulletOfYS_Red {
    LW_COMPONENT(BulletOfYS_Blue)
public:
    static constexpr int kLinkIndex = 1;
    float slowSpeed = 0.08f;

protected:
    int LinkIndex() const override { return kLinkIndex; }
    void AfterLinkedHit(Enemy& e) override;
};

}  // namespace BulletManagement
