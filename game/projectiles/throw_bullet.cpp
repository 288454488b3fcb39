/*
 * Flies a lobbed shot along a parabola and ends it with an explosion at the target. SetTarget
 * fixes the endpoints, speed and time limit and sets flying_, without which Update does nothing.
 * Parabola then works out the position from the time flown, and Land stops the flight, leaves the
 * effect and returns the whole object to the pool. The shadow is only given a speed and moves by
 * itself.
 */
#include "game/projectiles/throw_bullet.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/explosion_of_bullet.h"
#include "game/projectiles/shadow_throw_bullet.h"

namespace BulletManagement {

void ThrowBullet::OnCreate() {
    rb.Reset(GetComponent<engine::Rigidbody2D>());
    animator.Reset(GetComponent<engine::Animator>());
    if (!explosionTemplate.empty())
        ExplosionOfBullet::CheckTemplate(ExplosionOfBullet::Resolve(explosionTemplate, explosionProto_));
}

// Clears the flight so that a reused shot stays still until SetTarget is called again.
void ThrowBullet::OnDisable() {
    flying_ = false;
    t = 0;
}

void ThrowBullet::SetTarget(engine::Vec2 shootPos, engine::Vec2 targetPos) {
    shootPoint = shootPos;
    targetPoint = targetPos;
    const float d = engine::Vec2::Distance(shootPoint, targetPoint);
    // Farther throws fly faster: a distance of 2 or less gives minSpeed, 7 the middle value, and
    // 12 or more maxSpeed.
    speed = minSpeed + engine::Mathf::Clamp01((d - 2) * 0.1f) * (maxSpeed - minSpeed);
    t = 0;
    // The flight ends by this time at the latest: a target that rose, fell or moved behind the
    // start would otherwise never come within reach.
    const float dx = std::max(targetPoint.x - shootPoint.x, 0.f);
    // The speed must be above 0 here. A throw over 10 units at speed 5 gets 2 seconds plus the
    // slack.
    flightTime_ = std::max(dx, d) / speed + kFlightSlack;
    flying_ = true;
    transform().SetPosition({shootPoint.x, shootPoint.y, 0});
    if (auto* s = shadow.Get()) {
        s->transform().SetPosition({shootPoint.x, shootPoint.y - 0.5f, 0});
        if (auto* sh = s->GetComponent<Shadow_ThrowBullet>()) sh->SetSpeed(speed);
    }
}

void ThrowBullet::Update() {
    if (!flying_) return;
    if (bulletState == ThorwBulletState::Enable)
        EnableUpdate();
    else
        DisableUpdate();
}

void ThrowBullet::Parabola() {
    const float d = engine::Vec2::Distance(shootPoint, targetPoint);
    // With start and target together, h would equal the start's x and the division for `a` below
    // would be by zero, so the shot lands at once.
    if (d < kLandDistance) {
        Land();
        return;
    }
    // Puts the peak (h, k) half the distance ahead and `hight` above the start, then picks `a` so
    // that the curve passes through the start. From (0, 0) with distance 10 and height 3 this
    // gives h = 5, k = 3 and a = -0.12, so y is 0 at x = 0, 3 at x = 5 and 0 again at x = 10.
    h = shootPoint.x + d / 2;
    k = shootPoint.y + hight;
    a = (shootPoint.y - k) / ((shootPoint.x - h) * (shootPoint.x - h));
    const float x = shootPoint.x + speed * t;
    const float y = k + a * (x - h) * (x - h);
    transform().SetPosition({x, y, 0});
    t += engine::Time::deltaTime();
    const engine::Vec2 at{x, y};
    // Catches a fast shot that steps over the landing radius between two frames. It must also have
    // come down to the target's height, so one still high above the target flies on.
    const bool passed =
        targetPoint.x >= shootPoint.x && x >= targetPoint.x && y <= targetPoint.y + kLandDistance;
    if (engine::Vec2::Distance(at, targetPoint) < kLandDistance || passed || t >= flightTime_) Land();
}

// The effect appears at the target point, even if the shot stopped a little off it. The parent is
// returned, not the body alone, because the pool handed out the root with the shadow under it.
void ThrowBullet::Land() {
    flying_ = false;
    t = 0;
    SpawnExplosion();
    if (auto* s = shadow.Get())
        if (auto* sh = s->GetComponent<Shadow_ThrowBullet>()) sh->SetSpeed(0);
    engine::Transform* root = transform().parent();
    engine::SceneObject& what = root ? root->gameObject() : gameObject();
    ObjectPool::Return(&what);
}

void ThrowBullet::SpawnExplosion() {
    ObjectPool* pool = ObjectPool::Instance();
    const engine::SceneObject* tmpl = ExplosionOfBullet::Resolve(explosionTemplate, explosionProto_);
    // Without a pool or a template the shot still lands, just with no effect.
    if (!pool || !tmpl) return;
    engine::SceneObject* fx = pool->GetObject(tmpl);
    if (!fx) return;
    fx->transform().SetPosition({targetPoint.x, targetPoint.y, 0});
    fx->transform().SetEulerZ(0);
    if (auto* e = fx->GetComponent<ExplosionOfBullet>()) e->StartRecycle(explosionTime);
}

LW_REGISTER(ThrowBullet) {
    t.Field("explosionTemplate", &ThrowBullet::explosionTemplate);
    t.Field("shadow", &ThrowBullet::shadow);
    t.Field("maxSpeed", &ThrowBullet::maxSpeed);
    t.Field("minSpeed", &ThrowBullet::minSpeed);
    t.Field("hight", &ThrowBullet::hight);
}

}  // namespace BulletManagement
