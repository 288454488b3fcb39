/*
 * Strikes on a timer instead of the clip's hit frame, and switches a linked shield object on at
 * reset and off when the side changes. The timer runs down only while CastForward finds a blocker.
 */
#include "game/enemies/enemy_gds.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/enemies/jgx_gds.h"

JGX_GDS* Enemy_GDS::shield() const {
    // Falls back to a lookup on the object when nothing was cached at first activation.
    if (JGX_GDS* j = jgx_.Get()) return j;
    const engine::SceneObject* o = JGX_Object.Get();
    return o ? o->GetComponent<JGX_GDS>() : nullptr;
}

void Enemy_GDS::OnFirstActive() {
    if (engine::SceneObject* o = JGX_Object.Get()) jgx_.Reset(o->GetComponent<JGX_GDS>());
    ResetAnimation();
    attackTimer = 0;
}

void Enemy_GDS::SearchTarget() {
    engine::SceneObject* hit = CastForward();
    if (!hit) {
        targetObject.Reset();
        TransitionToMoveState();
        return;  // the timer keeps what is left of it
    }
    if (!targetObject.Is(hit)) targetObject = engine::LifeHandle(hit);
    TransitionToAttackState();
    anim_.SetBool(attackBool, true);
    if (attackTimer > 0) attackTimer -= engine::Time::deltaTime();
    // From 0 the first contact strikes at once; with an interval of 2 the next blow lands 2 s
    // later.
    if (attackTimer <= 0) {
        attackTimer = attackInterval;
        StandardStrike(damage);
    }
}

void Enemy_GDS::ResetNewState() {
    WalkingStriker::ResetNewState();
    attackTimer = 0;
    if (JGX_GDS* j = shield()) {
        j->SetPlaySpeed(1);
        j->SetState(true);
    }
}

void Enemy_GDS::OtherMethod_TOC(int) {
    if (JGX_GDS* j = shield()) j->SetState(false);
}

LW_REGISTER(Enemy_GDS) {
    t.Base<WalkingStriker>();
    t.Field("JGX_Object", &Enemy_GDS::JGX_Object);
    t.Field("attackInterval", &Enemy_GDS::attackInterval);
}
