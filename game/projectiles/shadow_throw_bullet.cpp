/*
 * Moves the shadow right at moveSpeed, through its rigid body if it has one and otherwise by one
 * frame's distance. Disabling sets the speed to 0, so each throw must set it again.
 */
#include "game/projectiles/shadow_throw_bullet.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"

namespace BulletManagement {

void Shadow_ThrowBullet::OnCreate() {
    rb.Reset(GetComponent<engine::Rigidbody2D>());
}

void Shadow_ThrowBullet::Update() {
    if (auto* b = rb.Get())
        b->SetVelocity({moveSpeed, 0});
    else
        transform().Translate({moveSpeed * engine::Time::deltaTime(), 0, 0});
}

LW_REGISTER(Shadow_ThrowBullet) {}

}  // namespace BulletManagement
