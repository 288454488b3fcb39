#pragma once
#include "engine/core/handle.h"
#include "game/projectiles/direct_bullet.h"

namespace BulletManagement {

// A splinter of a bursting needle: the standard rule, except that it never hits the enemy its
// parent hit (it would be hit twice by one shot). It never bursts again.
class BulletOfLXS_Splinter : public DirectBullet {
    LW_COMPONENT(BulletOfLXS_Splinter)
public:
    engine::Handle<engine::SceneObject> ignore;
    void OnContact(engine::SceneObject& other) override;
    void ResetNewState() override { ignore.Reset(); }
};

}  // namespace BulletManagement
