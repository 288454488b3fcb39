/*
 * Breathes a sprite by setting its scale from the game clock.
 */
#include "game/ui/warp_sprite.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/ui/ping_pong.h"

float WarpSprite::ScaleAt(float t) {
    // Time 0 gives 0.9, 0.5 gives 1.0 and 1 gives 0.9 again.
    return 0.9f + uianim::PingPong(t / 5, 0.1f);
}

void WarpSprite::Update() {
    const float s = ScaleAt(static_cast<float>(engine::Time::time()));
    const engine::Vec3 cur = transform().localScale();
    transform().SetLocalScale({s, s, cur.z});
}

LW_REGISTER(WarpSprite) {}
