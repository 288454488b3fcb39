#pragma once
#include "engine/core/routine.h"
#include "game/characters/character_row_shooter.h"

namespace CharacterManagement {

// The volley shooter: five needles 0.1 s apart, each turned by a small random angle.
class Character_LXS : public RowShooter {
    LW_COMPONENT(Character_LXS)
public:
    static constexpr int kVolley = 5;
    static constexpr float kVolleyGap = 0.1f;
    float angel = 0;  // the last random angle, degrees

    void DisableUpdate() override;
    void ResetNewState() override;

protected:
    void Release() override;

private:
    engine::Routine Volley(int skill);
};

}  // namespace CharacterManagement
