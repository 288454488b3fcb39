#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class SpriteRenderer;
}

// Pulses a sprite's alpha between 0.5 and 1 once a second.
class FadeSprite : public engine::Component {
    LW_COMPONENT(FadeSprite)
public:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    void Start() override;
    void Update() override;
};
