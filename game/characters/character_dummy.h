#pragma once
#include "game/characters/character.h"

namespace CharacterManagement {

// The plain defender: stands in its cell, takes hits and does nothing else. Used where a target
// for enemies is needed before the real roster exists.
class Character_Dummy : public Character {
    LW_COMPONENT(Character_Dummy)
public:
    int enableFrames = 0;   // frames spent acting since the last reset
    int disableFrames = 0;  // frames spent idling since the last reset

    void EnableUpdate() override { ++enableFrames; }
    void DisableUpdate() override { ++disableFrames; }
    void ResetNewState() override {
        enableFrames = 0;
        disableFrames = 0;
    }
};

}  // namespace CharacterManagement
