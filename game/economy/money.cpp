/*
 * Runs a pickup's life as two routines, "Fall" and "Move", and returns the object to the pool at
 * the end. Pop launches it and starts Fall, which stops it, enables its collider and later expires
 * it. Collect cancels Fall and starts Move, which credits the money on arrival. The collected_
 * flag and the collider together decide whether it can be picked up, and both are reset for each
 * reuse.
 */
#include "game/economy/money.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/battle/object_pool.h"
#include "game/economy/money_manager.h"
#include "game/sound/sound_manager.h"

void Money::OnCreate() {
    rb.Reset(GetComponent<engine::Rigidbody2D>());
    coll.Reset(GetComponent<engine::Collider2D>());
    if (auto* c = coll.Get()) c->SetEnabled(false);
    const MoneyManager* m = MoneyManager::Instance();
    targetPosition = m ? m->moneyTextPosition : kNoCounter;
}

void Money::OnEnable() {
    // A pickup handed out again starts a fresh life: not collected, not collectable yet.
    collected_ = false;
    if (auto* c = coll.Get()) c->SetEnabled(false);
    // The counter may have been located after this object was created, so the target is refreshed
    // on each reuse.
    if (const MoneyManager* m = MoneyManager::Instance()) targetPosition = m->moneyTextPosition;
}

bool Money::isCollectable() const {
    const auto* c = coll.Get();
    return !collected_ && c && c->enabled();
}

void Money::Pop(float minAngle, float maxAngle, float fallTime) {
    collected_ = false;
    // Routines of an earlier launch are stopped first; a leftover Fall would end the new pop too
    // soon.
    StopRoutine("Fall");
    StopRoutine("Move");
    if (auto* c = coll.Get()) c->SetEnabled(false);
    const float angle = engine::Random::Range(minAngle, maxAngle) * engine::Mathf::Deg2Rad;
    // Up turned by the angle about the axis into the screen: negative angles lean to +x.
    const engine::Vec2 dir{-std::sin(angle), std::cos(angle)};
    // At -15 degrees the direction is about (0.26, 0.97), so the default speed of 20 gives a
    // velocity of about (5.2, 19.3).
    if (auto* b = rb.Get()) {
        b->SetGravityScale(kPopGravity);
        b->SetVelocity(dir * speed);
    }
    StartRoutine("Fall", Fall(fallTime));
}

void Money::StartFall() {
    Pop(-5, 5, kStartFallTime);
}

// Both positions are ignored: the pickup starts where it is and leans 10 to 15 degrees towards +x.
void Money::RandomFall(engine::Vec3, engine::Vec3) {
    Pop(-15, -10, engine::Random::Range(0.5f, 0.6f));
}

engine::Routine Money::Fall(float fallTime) {
    co_await engine::Wait(fallTime);
    if (auto* b = rb.Get()) {
        b->SetVelocity({0, 0});
        b->SetGravityScale(0);
    }
    // The pickup becomes collectable only once it lies still, and kLieTime counts from here, not
    // from the launch.
    if (auto* c = coll.Get()) c->SetEnabled(true);
    co_await engine::Wait(kLieTime);
    DestroyMoney();
}

void Money::CollectItem() {
    const MoneyManager* m = MoneyManager::Instance();
    Collect(m ? m->moneyTextPosition : targetPosition);
}

void Money::CollectItem_TargetPos(engine::Vec2 target) {
    Collect(target);
}

void Money::Collect(engine::Vec2 target) {
    // Once only: a second touch, or the end of the battle sweeping a pickup already in flight,
    // must neither count it twice nor restart its flight.
    if (collected_ || !gameObject().activeInHierarchy() || ObjectPool::IsParked(&gameObject())) return;
    collected_ = true;
    // Fall must end here, or it would halt the flight, enable the collider again and return the
    // pickup before it is counted.
    StopRoutine("Fall");
    if (auto* c = coll.Get()) c->SetEnabled(false);
    const engine::Vec3 p = transform().position();
    const engine::Vec2 d{target.x - p.x, target.y - p.y};
    const float dist = d.Length();
    // A pickup already at the target gets a zero direction, which avoids dividing by a distance
    // near zero.
    const engine::Vec2 dir = dist < 1e-5f ? engine::Vec2{} : d * (1.f / dist);
    if (auto* b = rb.Get()) {
        b->SetGravityScale(0);  // collected while popping out: it flies, it does not fall
        b->SetVelocity(dir * moveSpeed);
    }
    // Arrival is judged by time, not position: 30 units at the default speed of 20 take 1.5
    // seconds. A moveSpeed of zero or less gives no flight time, and the money is credited after
    // the next frame.
    StartRoutine("Move", Move(moveSpeed > 0 ? dist / moveSpeed : 0));
}

engine::Routine Money::Move(float moveTime) {
    if (auto* s = SoundManager::Instance()) s->CollectMoneyClip();
    co_await engine::NextFrame();
    while (moveTime > 0) {
        // The time is counted in fixed steps, the rhythm in which physics moves the body, so the
        // countdown matches the distance flown.
        co_await engine::NextFixedStep();
        moveTime -= engine::Time::fixedDeltaTime();
    }
    if (MoneyManager* m = MoneyManager::Instance()) m->IncreaseMoney(increaseAmountOfMoney);
    DestroyMoney();
}

// Ends the pickup without crediting it; Move adds the money before calling this. A parked object
// is skipped so that it is not returned to the pool twice.
void Money::DestroyMoney() {
    if (ObjectPool::IsParked(&gameObject())) return;
    StopRoutine("Fall");
    StopRoutine("Move");
    if (auto* c = coll.Get()) c->SetEnabled(false);
    if (auto* b = rb.Get()) {
        b->SetGravityScale(0);
        b->SetVelocity({0, 0});
    }
    ObjectPool::Return(&gameObject());
}

LW_REGISTER(Money) {
    t.Field("increaseAmountOfMoney", &Money::increaseAmountOfMoney);
    t.Field("moveSpeed", &Money::moveSpeed);
    t.Field("speed", &Money::speed);
    t.Method("StartFall", &Money::StartFall);
    t.Method("CollectItem", &Money::CollectItem);
    t.Method("DestroyMoney", &Money::DestroyMoney);
}
