/*
 * Flips an image through its named sprites, with frame time gathered in a timer by Advance.
 */
#include "game/ui/animator_of_ui.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

void AnimatorOfUI::Start() {
    if (!targetImage.Get()) targetImage.Reset(GetComponent<engine::Image>());
}

void AnimatorOfUI::Update() {
    Advance(engine::Time::deltaTime());
}

void AnimatorOfUI::Advance(float dt) {
    // Nothing to flip through: no frames, or an interval that would spin forever.
    if (playMode != AnimationPlayMode::Loop || animationSprites.empty() || !(animationInterval > 0)) return;
    swicthSpriteTimer += dt;
    if (swicthSpriteTimer < animationInterval) return;
    // Only one interval is taken off per call, so spare time carries over. With an interval of
    // 0.05, a step of 0.12 flips once and leaves 0.07, enough to flip again on the next call.
    swicthSpriteTimer -= animationInterval;
    currentSpriteIndex = (currentSpriteIndex + 1) % static_cast<int>(animationSprites.size());
    if (engine::Image* img = targetImage.Get())
        img->SetSprite(animationSprites[static_cast<size_t>(currentSpriteIndex)]);
}

LW_REGISTER(AnimatorOfUI) {
    t.Field("targetImage", &AnimatorOfUI::targetImage);
    t.Field("animationSprites", &AnimatorOfUI::animationSprites);
    t.Field("animationInterval", &AnimatorOfUI::animationInterval);
}
