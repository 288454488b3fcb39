#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class Text;
}

// Pulses a text's alpha between 0 and 1 over two seconds.
class FadeText : public engine::Component {
    LW_COMPONENT(FadeText)
public:
    engine::Handle<engine::Text> targetText;
    static float AlphaAt(float t);
    void Start() override;
    void Update() override;
};
