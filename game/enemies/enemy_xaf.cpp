/*
 * Lays a pull towards a fixed point over the normal walk. AdjustPosition stores the target and
 * stops the body; from then on Update moves the enemy itself instead of running Enemy::Update,
 * until it snaps to the target and gives the body its walking velocity back.
 */
#include "game/enemies/enemy_xaf.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"

void Enemy_XAF::AdjustPosition(engine::Vec3 targetPosition) {
    if (!IsOnField()) return;
    isAdjust = true;
    adjusting_ = true;
    adjustTarget_ = targetPosition;
    adjustElapsed_ = 0;
    if (auto* b = body()) b->SetVelocity({0, 0});
}

void Enemy_XAF::Place(engine::Vec3 p) {
    transform().SetPosition(p);
    if (auto* b = body()) b->SetPosition({p.x, p.y});
}

void Enemy_XAF::Update() {
    if (!adjusting_) {
        Enemy::Update();
        return;
    }
    // The pull suspends the walk; it eases in and snaps when close or after the time-out.
    const float dt = engine::Time::deltaTime();
    adjustElapsed_ += dt;
    const engine::Vec3 p = transform().position();
    const engine::Vec3 d = adjustTarget_ - p;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    if (dist > kArrive && adjustElapsed_ < kAdjustTimeout) {
        // Covers a fraction of what is left, so steps shrink: with moveSpeed 1, dt 0.02 and 2
        // units to go it moves 0.04. The clamp keeps a long frame from overshooting.
        Place(p + d * std::clamp(moveSpeed * dt, 0.f, 1.f));
        if (auto* b = body()) b->SetVelocity({0, 0});
        return;
    }
    Place(adjustTarget_);
    adjusting_ = false;
    if (auto* b = body()) b->SetVelocity(currentMoveDir * moveSpeed);
}

void Enemy_XAF::ResetNewState() {
    WalkingStriker::ResetNewState();
    // The end of a pull leaves isAdjust set, so the new life has to clear it.
    isAdjust = false;
    adjusting_ = false;
}

LW_REGISTER(Enemy_XAF) {
    t.Base<WalkingStriker>();
}
