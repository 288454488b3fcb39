#pragma once
#include "game/enemies/walking_striker.h"

// A walker with a periodic shield: 4 s open, then 6 s protected, and again.
class Enemy_YD : public WalkingStriker {
    LW_COMPONENT(Enemy_YD)
public:
    engine::Handle<engine::SceneObject> shield;
    float releaseSkillInterval = 4;
    float skillDuration = 6;
    float releaseSkillTimer = 4;
    bool isReleaseSkill = false;

    void FixedUpdate() override;

protected:
    void OnFirstActive() override;
    void MoveUpdate() override;
    void AttackUpdate() override;
    void ResetNewState() override;
    int LookIndex() const override;

private:
    void ShieldTimer();
    void ShowShield(bool shown);
    float shieldLeft_ = 0;
};
