/*
 * Applies FadeImage's alpha curve to a sprite, so both kinds pulse in step on the shared clock.
 */
#include "game/ui/fade_sprite.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/ui/fade_image.h"

void FadeSprite::Start() {
    // An assigned renderer is kept; otherwise this object's own is used.
    if (!spriteRenderer.Get()) spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
}

void FadeSprite::Update() {
    if (auto* sr = spriteRenderer.Get())
        sr->color.a = FadeImage::AlphaAt(static_cast<float>(engine::Time::time()));
}

LW_REGISTER(FadeSprite) {
    t.Field("spriteRenderer", &FadeSprite::spriteRenderer);
}
