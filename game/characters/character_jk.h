#pragma once
#include "game/characters/character_row_shooter.h"

namespace CharacterManagement {

// The piercing shooter; skill 1 fires nothing and spreads a fog that strengthens others' shots.
class Character_JK : public RowShooter {
    LW_COMPONENT(Character_JK)
public:
    static constexpr int kEffectiveTimes = 6;
    engine::Handle<engine::SceneObject> fogArea;

    void EnableUpdate() override;
    void ResetNewState() override;

protected:
    const char* AttackBoolName() const override { return "isAttack"; }
    void OnFirstActive() override;
    void Release() override;
    void PlayCue() override;

private:
    void ShowFog(bool on);
};

}  // namespace CharacterManagement
