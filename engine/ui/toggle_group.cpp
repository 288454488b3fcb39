/*
 * Holds handles to the registered toggles and switches the others off when one reports itself on.
 * It does so through their own setters, which call back here to ask whether any is still on.
 * Registration order decides which toggle wins when the starting data breaks the rule.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

LW_REGISTER(ToggleGroup) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (!t) return;
    // SetGroup and OnEnable can both register a toggle, so a repeat is ignored.
    for (auto& h : toggles_)
        if (h.Get() == t) return;
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    toggles_.push_back(Handle<Toggle>(t));
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.Get() == t; });
}

// `on` must already have isOn set, or the last other toggle would refuse to switch off.
void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // By index: a callback may register or unregister toggles.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].Get();
        if (!t || t == on || !t->isOn) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool keep = allowSwitchOff;
    // Without this, an active group would make the last lit toggle turn itself back on.
    allowSwitchOff = true;
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (Toggle* t = toggles_[i].Get()) {
            if (sendCallback)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = keep;
}

// Destroyed toggles can stay listed until the next registration change, so only live handles
// count.
int ToggleGroup::toggleCount() const {
    int n = 0;
    for (auto& h : toggles_)
        n += h ? 1 : 0;
    return n;
}

void ToggleGroup::EnsureValidState() {
    Toggle* first = nullptr;
    Toggle* firstOn = nullptr;
    for (auto& h : toggles_)
        if (Toggle* t = h.Get()) {
            if (!first) first = t;
            if (t->isOn && !firstOn) firstOn = t;
        }
    // With A and B both off, A is switched on and raises its event.
    if (!firstOn && !allowSwitchOff && first) {
        first->SetIsOn(true);
        return;
    }
    if (firstOn) NotifyToggleOn(firstOn);  // more than one on in the data: the first stays
}

}  // namespace engine
