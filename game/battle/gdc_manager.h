#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"

// A height step between two terrain levels. Units that cross it are lifted or lowered by a
// forced move; projectiles from the lower level are stopped; enemies take the level of the
// side they leave the step on.
class GDCManager : public engine::Component {
    LW_COMPONENT(GDCManager)
public:
    float width = 0;              // horizontal distance a crossing unit is moved
    float leftHeightOffset = 0;   // vertical shift crossing from the left
    float rightHeightOffset = 0;  // vertical shift crossing from the right
    int leftDSIndex = 0;
    int rightDSIndex = 0;
    engine::Vec2 colliderCenter;  // taken at creation

    void ObjectEntered(engine::SceneObject& obj);
    void ObjectLeft(engine::SceneObject& obj);

    void OnCreate() override;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    bool StopsFrom(bool fromLeft, int dsIndex) const;
};
