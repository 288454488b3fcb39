#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

// STAND-IN until the enemies of the enemy subsystem exist: a walker that crosses its row at a
// constant speed, knows its terrain level, can be moved to a point by a height step and goes
// back to the pool when destroyed. Replace with Enemy; the battle links reach it by type.
class StandinEnemy : public engine::Component {
    LW_COMPONENT(StandinEnemy)
public:
    static constexpr float kForcedMoveSpeed = 10;
    static constexpr float kForcedMoveTimeout = 2;  // seconds of game time before a stuck move snaps

    float speed = 1.5f;  // units per second toward -x
    int dsIndex = 0;
    int amountOfPowerLoss = 100;
    float forcedMoveSpeed = kForcedMoveSpeed;

    int DSIndex() const { return dsIndex; }
    void SetDSIndex(int ds) { dsIndex = ds; }
    // Slides to `target`; a move that cannot arrive (speed 0, blocked) snaps there after the time-out.
    void MoveToTargetPoint(engine::Vec3 target);
    bool isForcedMoving() const { return forcedMoving_; }
    // Back to the pool (or destroyed when there is none); nothing when already parked.
    void DestroyEnemy();
    bool adjusted = false;  // the boundary adjuster has moved it

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    engine::Routine Moving(engine::Vec3 target);
    bool forcedMoving_ = false;
};
