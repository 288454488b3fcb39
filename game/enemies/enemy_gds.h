#pragma once
#include "game/enemies/walking_striker.h"

class JGX_GDS;

// A shield bearer: strikes on its own 2 s timer from the moment it meets a blocker, and its
// shield turns defenders' straight and spreading projectiles back.
class Enemy_GDS : public WalkingStriker {
    LW_COMPONENT(Enemy_GDS)
public:
    engine::Handle<engine::SceneObject> JGX_Object;
    float attackInterval = 2;
    float attackTimer = 0;

    JGX_GDS* shield() const;
    void SearchTarget() override;
    // The clip only shows the blow; the timer strikes.
    void OnAttackState() override {}

protected:
    void OnFirstActive() override;
    void ResetNewState() override;
    void OtherMethod_TOC(int typeIndex) override;

private:
    engine::Handle<JGX_GDS> jgx_;
};
