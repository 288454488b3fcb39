#pragma once
#include "game/projectiles/direct_bullet.h"

class Enemy;

namespace BulletManagement {

// The linking shot (Red): it links the enemy hit, and the link carries the damage to every
// linked enemy at once.
class BulletOfYS_Red : public DirectBullet {
    LW_COMPONENT(BulletOfYS_Red)
public:
    static constexpr int kLinkIndex = 0;
    float duration = 10;
    void OnContact(engine::SceneObject& other) override;

protected:
    virtual int LinkIndex() const { return kLinkIndex; }
    // What else the shot does to the enemy it hit, once the linked damage is dealt and only
    // while that enemy is still live.
    virtual void AfterLinkedHit(Enemy&) {}
};

}  // namespace BulletManagement
