#pragma once
#include "engine/core/math.h"
#include "game/enemies/walking_striker.h"

// A walker that a boundary adjuster may pull onto a fixed point, once per life.
class Enemy_XAF : public WalkingStriker {
    LW_COMPONENT(Enemy_XAF)
public:
    static constexpr float kArrive = 0.5f;
    static constexpr float kAdjustTimeout = 3;  // game seconds before a stuck pull snaps

    bool isAdjust = false;
    bool IsAdjust() const { return isAdjust; }
    void SetIsAdjust(bool v) { isAdjust = v; }
    void AdjustPosition(engine::Vec3 targetPosition);
    bool isAdjusting() const { return adjusting_; }

    void Update() override;

protected:
    void ResetNewState() override;

private:
    void Place(engine::Vec3 p);
    bool adjusting_ = false;
    engine::Vec3 adjustTarget_{};
    float adjustElapsed_ = 0;
};
