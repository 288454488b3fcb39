#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on. Without allowSwitchOff exactly one stays on: the one
// that is on cannot be switched off by a click, and the first toggle is switched on at start
// when none is.
class ToggleGroup : public Component {
    LW_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    ToggleGroup() { toggles_.reserve(16); }
    ToggleGroup(const ToggleGroup& o) : Component(o), allowSwitchOff(o.allowSwitchOff) {
        toggles_.reserve(16);
    }

    void Start() override;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // `on` was switched on: every other toggle goes off.
    void NotifyToggleOn(Toggle* on, bool sendCallback = true);
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;  // the first that is on
    void SetAllTogglesOff(bool sendCallback = true);
    int toggleCount() const;
    void EnsureValidState();

private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
