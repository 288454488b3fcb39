#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class Rigidbody2D;
}

namespace BulletManagement {

// The ground shadow of a lobbed projectile, sliding right at the throw's horizontal speed.
class Shadow_ThrowBullet : public engine::Component {
    LW_COMPONENT(Shadow_ThrowBullet)
public:
    engine::Handle<engine::Rigidbody2D> rb;
    float moveSpeed = 0;

    void SetSpeed(float speed) { moveSpeed = speed; }
    void OnCreate() override;
    void Update() override;
    void OnDisable() override { moveSpeed = 0; }
};

}  // namespace BulletManagement
