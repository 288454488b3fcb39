#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"

// An edge of the field: whatever leaves the field through it, unit or projectile, is removed.
class MapBoundaryManager : public engine::Component {
    LW_COMPONENT(MapBoundaryManager)
public:
    void ObjectEntered(engine::SceneObject& obj);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
