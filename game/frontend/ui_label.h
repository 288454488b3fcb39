#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Gives the first text below its object the words `text` (and a size, when set), so one
// button or panel template serves every label.
class UiLabel : public engine::Component {
    LW_COMPONENT(UiLabel)
public:
    std::string text;
    int fontSize = 0;  // 0 keeps the template's

    void OnCreate() override;
};
