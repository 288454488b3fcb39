/*
 * Walks an object toward -x on each fixed step, until MoveToTargetPoint starts a routine that
 * slides it to a point. forcedMoving_ is the switch between the two: while it is set, FixedUpdate
 * does not walk. DestroyEnemy stops the routine before giving the object up.
 */
#include "game/battle/standin_enemy.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/battle/object_pool.h"

// Runs again on each reuse from the pool, so flags from the previous life are dropped.
void StandinEnemy::OnEnable() {
    forcedMoving_ = false;
    adjusted = false;
}

void StandinEnemy::OnDisable() {
    forcedMoving_ = false;
}

void StandinEnemy::FixedUpdate() {
    if (forcedMoving_) return;
    transform().Translate({-speed * engine::Time::fixedDeltaTime(), 0, 0});
}

void StandinEnemy::MoveToTargetPoint(engine::Vec3 target) {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine("moving", Moving(target));
}

engine::Routine StandinEnemy::Moving(engine::Vec3 target) {
    forcedMoving_ = true;
    float elapsed = 0;
    for (;;) {
        const engine::Vec3 p = transform().position();
        // Keeps the object's own z, so only x and y travel.
        const engine::Vec3 goal{target.x, target.y, p.z};
        // Capped at the remaining distance, so the step never overshoots.
        const engine::Vec3 next =
            engine::Mathf::MoveTowards(p, goal, forcedMoveSpeed * engine::Time::fixedDeltaTime());
        transform().SetPosition(next);
        // At the default speed of 10 about 20 units fit into the 2 seconds; a longer move jumps
        // the rest.
        if (next == goal || elapsed >= kForcedMoveTimeout) {
            transform().SetPosition(goal);
            break;
        }
        co_await engine::NextFixedStep();
        elapsed += engine::Time::fixedDeltaTime();
    }
    forcedMoving_ = false;
}

void StandinEnemy::DestroyEnemy() {
    if (ObjectPool::IsParked(&gameObject()) || gameObject().isDestroying()) return;
    StopAllRoutines();
    forcedMoving_ = false;
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->PushObject(&gameObject());
    else
        engine::Destroy(&gameObject());
}

LW_REGISTER(StandinEnemy) {
    t.Field("speed", &StandinEnemy::speed);
    t.Field("dsIndex", &StandinEnemy::dsIndex);
    t.Field("amountOfPowerLoss", &StandinEnemy::amountOfPowerLoss);
    t.Field("forcedMoveSpeed", &StandinEnemy::forcedMoveSpeed);
    t.Method("DestroyEnemy", &StandinEnemy::DestroyEnemy);
}
