#pragma once
#include "game/characters/character_row_shooter.h"

namespace CharacterManagement {

// The seed shooter: a seed along the row; skill 1 sometimes a stronger one.
class Character_ZZ : public RowShooter {
    LW_COMPONENT(Character_ZZ)
public:
    static constexpr int kStrongInTen = 4;
    engine::Handle<engine::SceneObject> bulletInstance;  // the last projectile fired
    void ResetNewState() override;

protected:
    const char* AttackBoolName() const override { return "isAttack"; }
    void Release() override;
    void PlayCue() override;
};

}  // namespace CharacterManagement
