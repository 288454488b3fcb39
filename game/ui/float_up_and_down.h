#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

// Bobs an element up and down around where it was created.
class FloatUpAndDown : public engine::Component {
    LW_COMPONENT(FloatUpAndDown)
public:
    float amplitude = 10;
    float frequency = 1;
    engine::Vec2 initialPosition{};
    void OnCreate() override;
    void Update() override;
};
