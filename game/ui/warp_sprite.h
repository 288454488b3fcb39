#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// A gently breathing sprite: its x and y scale swing between 0.9 and 1.0 once a second.
class WarpSprite : public engine::Component {
    LW_COMPONENT(WarpSprite)
public:
    static float ScaleAt(float t);
    void Update() override;
};
