#pragma once
#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// Calls onClick when pressed and released on it with the primary button (or a finger), unless
// the press turned into a drag. While held it shrinks a little, and springs back on release.
class Button : public Selectable {
    LW_COMPONENT(Button)
public:
    Event<> onClick;
    float pressScale = 0.94f;     // 1 turns the animation off
    float pressDuration = 0.06f;  // real seconds to reach pressScale, and again to come back

    uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
    void OnPointerClick(const PointerEventData& e) override;
    void OnDisable() override;
    void Update() override;
    float visualScale() const override { return scale_; }

private:
    float scale_ = 1;
};

}  // namespace engine
