#pragma once
#include "game/characters/character_row_shooter.h"

namespace CharacterManagement {

// The board-wide shooter: a homing shot at the nearest enemy anywhere; skill 1 a straight shot
// along its own row that sends the enemy back.
class Character_HD : public RowShooter {
    LW_COMPONENT(Character_HD)
public:
    Character_HD() { attackInterval = 1.6f; }

protected:
    bool Search() override;
    void Release() override;
    void PlayCue() override;
};

}  // namespace CharacterManagement
