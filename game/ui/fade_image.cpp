/*
 * Drives an image's alpha from the game clock rather than a timer of its own.
 */
#include "game/ui/fade_image.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/ui/ping_pong.h"

// Time 0 gives 0.5, 0.25 gives 0.75, 0.5 gives 1.
float FadeImage::AlphaAt(float t) {
    return 0.5f + uianim::PingPong(t, 0.5f);
}

void FadeImage::Start() {
    if (!image.Get()) image.Reset(GetComponent<engine::Image>());
}

void FadeImage::Update() {
    if (engine::Image* i = image.Get()) i->color.a = AlphaAt(static_cast<float>(engine::Time::time()));
}

LW_REGISTER(FadeImage) {
    t.Field("image", &FadeImage::image);
}
