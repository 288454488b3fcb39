#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/ui/animation_play_mode.h"

namespace engine {
class Image;
}

// A flip-book for interface images: shows the next sprite every `animationInterval` seconds.
class AnimatorOfUI : public engine::Component {
    LW_COMPONENT(AnimatorOfUI)
public:
    AnimationPlayMode playMode = AnimationPlayMode::Loop;
    engine::Handle<engine::Image> targetImage;
    std::vector<std::string> animationSprites;  // sprite names
    int currentSpriteIndex = 0;
    float swicthSpriteTimer = 0;
    float animationInterval = 0.05f;

    void Start() override;
    void Update() override;
    // One step of `dt` seconds (what Update does with the frame time).
    void Advance(float dt);
};
