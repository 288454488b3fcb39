/*
 * Keeps an on/off value in step with its check mark and its group. Clicks and setters end in Set,
 * which settles the matter with the group first, then shows the mark and raises the event.
 * registeredWith_ holds the group actually joined, which can differ from the `group` field.
 */
#include "engine/ui/toggle.h"

#include "engine/core/scene_object.h"
#include "engine/ui/event_fields.h"
#include "engine/ui/toggle_group.h"

namespace engine {

LW_REGISTER(Toggle) {
    t.Base<Selectable>();
    t.Field("isOn", &Toggle::isOn);
    t.Field("checkMark", &Toggle::checkMark);
    t.Field("group", &Toggle::group);
    t.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::ShowMark() {
    if (Graphic* g = checkMark.Get()) g->SetStateAlpha(isOn ? 1.f : 0.f);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = registeredWith_.Get()) old->UnregisterToggle(this);
    registeredWith_.Reset();
    group.Reset(g);
    // An inactive toggle only stores the group; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        registeredWith_.Reset(g);
        if (isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) {
        g->RegisterToggle(this);
        registeredWith_.Reset(g);
        if (isOn && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
    }
    ShowMark();
}

void Toggle::OnDisable() {
    // Leaves the group it joined, even if `group` was changed since.
    if (ToggleGroup* g = registeredWith_.Get()) g->UnregisterToggle(this);
    registeredWith_.Reset();
    Selectable::OnDisable();
}

void Toggle::Start() {
    ShowMark();
}

void Toggle::Set(bool on, bool sendCallback) {
    if (isOn == on) return;
    // Must change before the group is asked: the others may switch off only because this one
    // already counts as on, and AnyTogglesOn must see this one as off.
    isOn = on;
    ToggleGroup* g = group.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (isOn) {
            g->NotifyToggleOn(this, sendCallback);
        } else if (!g->allowSwitchOff && !g->AnyTogglesOn()) {
            isOn = true;  // the group must keep one on
            ShowMark();
            return;
        }
    }
    ShowMark();
    if (sendCallback) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable() || !isActiveAndEnabled()) return;
    SetIsOn(!isOn);
}

}  // namespace engine
