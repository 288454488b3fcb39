#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

// A shed armour piece: thrown up, falls for a moment, lies still, fades and goes back to the pool.
class DropObject : public engine::Component {
    LW_COMPONENT(DropObject)
public:
    float speed = 20;
    float fallTime = 0.4f;
    float restTime = 1;
    float fadeSpeed = 0.01f;

    void StartFall();
    bool isFalling() const { return phase_ == Phase::Fall; }
    bool isFading() const { return phase_ == Phase::Fade; }

    void OnCreate() override;
    void OnDisable() override { phase_ = Phase::Idle; }
    void FixedUpdate() override;

private:
    enum class Phase { Idle, Fall, Rest, Fade };
    engine::Handle<engine::Rigidbody2D> rb_;
    engine::Handle<engine::SpriteRenderer> renderer_;
    engine::Color initialColor_{1, 1, 1, 1};
    Phase phase_ = Phase::Idle;
    float phaseLeft_ = 0;
};
