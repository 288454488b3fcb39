#pragma once
#include "engine/ui/event.h"
#include "engine/ui/local_ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch. A click flips it (a group may refuse the switch off); `graphic` (the check
// mark) shows while it is on; onValueChanged(isOn) follows every real change.
class Toggle : public Selectable {
    LW_COMPONENT(Toggle)
public:
    bool isOn = false;
    Handle<Graphic> checkMark;
    Handle<ToggleGroup> group;
    Event<bool> onValueChanged;

    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    // Joins another group (or none).
    void SetGroup(ToggleGroup* g);

    uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Set(bool on, bool sendCallback);
    void ShowMark();
    LocalRef<ToggleGroup> registeredWith_;  // a copy joins its own group when enabled
    friend class ToggleGroup;
};

}  // namespace engine
