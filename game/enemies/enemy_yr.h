#pragma once
#include "game/enemies/walking_striker.h"

// A rider: strikes hard while mounted, and walks on foot with its own damage at 500 HP or less.
class Enemy_YR : public WalkingStriker {
    LW_COMPONENT(Enemy_YR)
public:
    static constexpr int kTopBand = 5000;
    static constexpr int kMountBand = 500;
    static const int hpPercentFloat;

    int damage1 = 40;  // mounted
    int damage2 = 20;  // on foot
    int currentDamage = 40;
    float state0_HP_Percent = 1;
    float state1_HP_Percent = 0;

    void TransitionByHP() override;
    void OnAttackState() override { StandardStrike(currentDamage); }
    bool isMounted() const { return currentDamage == damage1; }

protected:
    void OnFirstActive() override;
    void ResetNewState() override;
    int LookIndex() const override;
};
