/*
 * Invokes onClick for left clicks while the button is usable, and moves scale_ towards its pressed
 * or resting value each frame.
 */
#include "engine/ui/button.h"

#include "engine/core/time.h"
#include "engine/ui/event_fields.h"

namespace engine {

LW_REGISTER(Button) {
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick);
    t.Field("pressScale", &Button::pressScale);
    t.Field("pressDuration", &Button::pressDuration);
}

void Button::OnPointerClick(const PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnDisable() {
    Selectable::OnDisable();
    // A button disabled in mid-press comes back at full size.
    scale_ = 1;
}

void Button::Update() {
    Selectable::Update();
    float target = (currentState() == State::Pressed) ? Mathf::Clamp(pressScale, 0.5f, 1.5f) : 1.f;
    if (pressDuration <= 0) {
        scale_ = target;
        return;
    }
    // With pressScale 0.94 and pressDuration 0.06, a frame of 0.016 s moves the scale by 0.016.
    float span = std::fabs(1.f - Mathf::Clamp(pressScale, 0.5f, 1.5f));
    float step = span > 0 ? span * Time::unscaledDeltaTime() / pressDuration : 1.f;
    scale_ = Mathf::MoveTowards(scale_, target, step);
}

}  // namespace engine
