#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"

// Puts one enemy kind on a fixed point when it walks in; each such enemy at most once.
class BoundaryAdjuster : public engine::Component {
    LW_COMPONENT(BoundaryAdjuster)
public:
    engine::Handle<engine::SceneObject> targetPos;

    void ObjectEntered(engine::SceneObject& obj);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
