#pragma once
#include "game/enemies/walking_striker.h"

// A walker with a short reach that shows an electric current while it stands at a blocker.
class Enemy_QT : public WalkingStriker {
    LW_COMPONENT(Enemy_QT)
public:
    engine::Handle<engine::SceneObject> attackEffect;

protected:
    void OnFirstActive() override;
    void MoveUpdate() override;
    void AttackUpdate() override;
    void ResetNewState() override;

private:
    void ShowEffect(bool shown);
};
