#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// The click sound for a button whose action is written in data (opening or closing a panel),
// so that every button answers with a sound.
class ButtonSound : public engine::Component {
    LW_COMPONENT(ButtonSound)
public:
    void OnCreate() override;
};
