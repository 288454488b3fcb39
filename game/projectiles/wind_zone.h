#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace BulletManagement {

// Enemies standing in the wind walk slowly, and for a while after they leave it.
class WindArea : public engine::Component {
    LW_COMPONENT(WindArea)
public:
    float slowSpeed = 0.1f;
    float duration = 5;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnTriggerStay2D(other); }
};

}  // namespace BulletManagement
