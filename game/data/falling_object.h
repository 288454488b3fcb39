#pragma once
#include <string>

#include "engine/resources/templates.h"

namespace DataManagement {

// Something a dying enemy may drop.
struct FallingObject {
    std::string label;              // a name for the editor
    float probability = 0;          // 0..1: chance that it drops when it is picked
    engine::TemplateRef template_;  // key "template"
};

}  // namespace DataManagement
