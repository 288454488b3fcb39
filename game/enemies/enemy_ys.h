#pragma once
#include "game/enemies/walking_striker.h"

// A healer: at 150 HP or less it stands weak, and unless finished within 4 s rises at full HP.
class Enemy_YS : public WalkingStriker {
    LW_COMPONENT(Enemy_YS)
public:
    static constexpr int kWeakHP = 150;
    static const int hpPercentFloat;

    float treatDuration = 4;
    float treatTimer = 4;
    float normalParameter = 0;
    float weakParameter = 0.51f;
    bool isInWeakState = false;

    void TransitionByHP() override;
    // A weak healer does not strike.
    void OnAttackState() override;

protected:
    void MoveUpdate() override;
    void AttackUpdate() override;
    void ResetNewState() override;
    int LookIndex() const override;

private:
    void Treat();
};
