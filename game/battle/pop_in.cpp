/*
 * On each enable sets the scale to fromScale at once, then eases it to full size over duration
 * seconds of unscaled time.
 */
#include "game/battle/pop_in.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void PopIn::OnEnable() {
    transform().SetLocalScale({fromScale, fromScale, 1});
    StartRoutine(Grow());
}

engine::Routine PopIn::Grow() {
    float t = 0;
    while (t < duration) {
        co_await engine::NextFrame();
        t += engine::Time::unscaledDeltaTime();
        // Ease out: fast at first, settling on full size.
        const float k = std::min(1.f, t / std::max(duration, 1e-3f));
        // From 0.85 at half time: 0.85 + 0.15 * 0.75 = 0.9625.
        const float s = fromScale + (1 - fromScale) * (1 - (1 - k) * (1 - k));
        transform().SetLocalScale({s, s, 1});
    }
    // Also gives full size when duration is 0 or less and the loop never runs.
    transform().SetLocalScale({1, 1, 1});
}

LW_REGISTER(PopIn) {
    t.Field("fromScale", &PopIn::fromScale);
    t.Field("duration", &PopIn::duration);
}
