#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"

// An edge that enemies may pass but projectiles and defenders end at.
class MapBoundary_Bullet : public engine::Component {
    LW_COMPONENT(MapBoundary_Bullet)
public:
    void ObjectEntered(engine::SceneObject& obj);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
