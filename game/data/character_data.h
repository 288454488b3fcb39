#pragma once
#include <string>
#include <vector>

#include "game/data/card_data.h"

namespace CardManagement {

// A defender card.
struct CharacterData : CardData {
    int skillIndex = 0;                  // chosen skill variant, copied from the save at start-up
    int skillNum = 0;                    // number of skill variants
    std::vector<std::string> skillInfo;  // one description per variant
    bool canUp = false;                  // an upgrade, placed on the defender it replaces
    int targetID = 0;                    // card ID of the defender an upgrade replaces

    bool IsCharacter() const override { return true; }
};

}  // namespace CardManagement
