#pragma once
#include "game/enemies/walking_striker.h"

// A tunneller: it digs under the board to the left edge, untouchable, then surfaces and walks
// back to the right, striking defenders from behind.
class Enemy_SMR : public WalkingStriker {
    LW_COMPONENT(Enemy_SMR)
public:
    static const int bpFloat;

    float ugSpeed = 3;
    float newInitialMoveSpeed = 1;
    float ugParameter = 0;
    float moveParameter = 1;
    float attackParameter = 2;
    bool isUnderground = false;

    void SetSortingOrder(int layerIndex) override;
    void DestroyEnemy() override;

protected:
    void OnFirstActive() override;
    void MoveUpdate() override;
    void AttackUpdate() override;
    void ResetNewState() override;
    void OtherMethod_TOC(int typeIndex) override;
    int LookIndex() const override;

private:
    void Dive();
    void SetCollider(bool on);
};
