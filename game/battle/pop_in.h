#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

// A panel that springs in each time it is shown, on real time so it also plays while paused.
class PopIn : public engine::Component {
    LW_COMPONENT(PopIn)
public:
    float fromScale = 0.85f;
    float duration = 0.15f;

    void OnEnable() override;

private:
    engine::Routine Grow();
};
