#pragma once
#include <vector>

#include "game/characters/character_row_shooter.h"

namespace CharacterManagement {

// The fan shooter: a straight shot; skill 1 watches three rows and fires a fan of spreading shots.
class Character_XC : public RowShooter {
    LW_COMPONENT(Character_XC)
public:
    std::vector<engine::Handle<engine::SceneObject>> startPoints;  // upper, own, lower row
    int bulletNum = 3;
    float bulletAngle = 45;

protected:
    bool Search() override;
    void Release() override;
    void PlayCue() override;

private:
    const engine::SceneObject* StartAt(int i) const;
};

}  // namespace CharacterManagement
