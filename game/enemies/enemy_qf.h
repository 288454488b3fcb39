#pragma once
#include "engine/resources/templates.h"
#include "game/enemies/walking_striker.h"

// A charging forward: it runs in, opens with a blow of 800, then walks slowly. Armour stages at
// 3000, 2000, 1000 and 500 HP, shed when it turns weak.
class Enemy_QF : public WalkingStriker {
    LW_COMPONENT(Enemy_QF)
public:
    static constexpr int kOpeningBlow = 800;
    static constexpr int kArmourHP = 500;
    static const int moveStateFloat;
    static const int hpPercentFloat;

    float sprintSpeed = 4;
    float sprintSpeed_Animator = 2;
    float newInitialMoveSpeed = 0.4f;
    float initialMoveSpeed_Animator = 1;
    engine::TemplateRef dropObjectTemplate;
    engine::TemplateRef hitEffectTemplate;
    float moveState_1 = 0;
    float moveState_2 = 1;
    float hpPercent_1 = 3, hpPercent_2 = 2, hpPercent_3 = 1, hpPercent_4 = 0;
    bool isInWeakState = false;
    bool isSprint = false;  // the charge has been spent

    void TransitionByHP() override;
    void DestroyEnemy() override;
    int armourStage() const { return lookStage_; }

    void OnCreate() override;

protected:
    void MoveUpdate() override;
    void AttackUpdate() override;
    void ResetNewState() override;
    void PlayHitSound() override;
    int LookIndex() const override;

private:
    void OpeningBlow();
    int lookStage_ = 0;
};
