#pragma once
#include "engine/resources/templates.h"
#include "game/characters/character_row_shooter.h"

namespace CharacterManagement {

// The row mortar: lobbed shells at the last enemy seen; skill 2 blows itself up at once.
class Character_BB : public RowShooter {
    LW_COMPONENT(Character_BB)
public:
    engine::TemplateRef explosionTemplate;
    void EnableUpdate() override;
    void OnEnable() override;
    bool hasExploded() const { return exploded_; }

protected:
    const char* AttackBoolName() const override { return "isAttack"; }
    void Release() override;
    void PlayCue() override;

private:
    bool exploded_ = false;  // once per hand-out, even if the pool cannot take it back yet
};

}  // namespace CharacterManagement
