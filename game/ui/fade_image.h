#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class Image;
}

// Pulses an image's alpha between 0.5 and 1 once a second.
class FadeImage : public engine::Component {
    LW_COMPONENT(FadeImage)
public:
    engine::Handle<engine::Image> image;
    static float AlphaAt(float t);
    void Start() override;
    void Update() override;
};
