/*
 * Fades a text in and out on the game clock.
 */
#include "game/ui/fade_text.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/ui/ping_pong.h"

// Time 0.5 gives 0.5, 1 gives 1, 1.5 gives 0.5 again and 2 is back at 0.
float FadeText::AlphaAt(float t) {
    return uianim::PingPong(t, 1);
}

void FadeText::Start() {
    if (!targetText.Get()) targetText.Reset(GetComponent<engine::Text>());
}

void FadeText::Update() {
    if (engine::Text* tx = targetText.Get()) tx->color.a = AlphaAt(static_cast<float>(engine::Time::time()));
}

LW_REGISTER(FadeText) {
    t.Field("targetText", &FadeText::targetText);
}
