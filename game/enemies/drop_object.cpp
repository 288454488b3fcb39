/*
 * Moves a pooled piece through Fall, Rest and Fade, one fixed step at a time, and then returns it
 * to the pool. StartFall begins the cycle and must be called on each reuse, since an idle piece
 * does nothing.
 */
#include "game/enemies/drop_object.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/object_pool.h"

void DropObject::OnCreate() {
    rb_.Reset(GetComponent<engine::Rigidbody2D>());
    renderer_.Reset(gameObject().GetComponentInChildren<engine::SpriteRenderer>(true));
    if (auto* r = renderer_.Get()) initialColor_ = r->color;
}

void DropObject::StartFall() {
    // The last fade left the alpha at or below 0, so a reused piece would be invisible without
    // this.
    if (auto* r = renderer_.Get()) r->color = initialColor_;
    if (auto* b = rb_.Get()) {
        b->SetGravityScale(10);
        // Up, leaning left by up to 5 degrees.
        const float a = engine::Random::Range(0.f, 5.f) * 3.14159265f / 180.f;
        // At speed 20 and 5 degrees this is about (-1.74, 19.92).
        b->SetVelocity({-std::sin(a) * speed, std::cos(a) * speed});
    }
    phase_ = Phase::Fall;
    phaseLeft_ = fallTime;
}

void DropObject::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    switch (phase_) {
        case Phase::Idle:
            return;
        case Phase::Fall:
            if ((phaseLeft_ -= dt) > 0) return;
            if (auto* b = rb_.Get()) {
                // Both are cleared, or the piece would keep sliding or sinking while it rests.
                b->SetVelocity({0, 0});
                b->SetGravityScale(0);
            }
            phase_ = Phase::Rest;
            phaseLeft_ = restTime;
            return;
        case Phase::Rest:
            if ((phaseLeft_ -= dt) > 0) return;
            phase_ = Phase::Fade;
            return;
        case Phase::Fade: {
            auto* r = renderer_.Get();
            if (r && r->color.a > 0) {
                // Taken off per fixed step, not per second: from alpha 1 at 0.01, the fade lasts
                // about 100 steps.
                r->color.a -= fadeSpeed;
                if (r->color.a > 0) return;
            }
            phase_ = Phase::Idle;
            ObjectPool::Return(&gameObject());
            return;
        }
    }
}

LW_REGISTER(DropObject) {
    t.Field("speed", &DropObject::speed);
    t.Field("fallTime", &DropObject::fallTime);
    t.Field("fadeSpeed", &DropObject::fadeSpeed);
}
