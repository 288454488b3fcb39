#pragma once
#include <vector>

#include "engine/core/math.h"

namespace DataManagement {

// Everything the player has earned, as saved in KPDPlayerData.json (keys in this order).
struct PlayerData {
    bool isFirstTime = false;        // the returning player's reward is still to be claimed
    bool isViewUpdateInfo3 = false;  // the update notice has been seen
    bool isGetComAwards5 = false;    // the compensation award has been taken
    int zsNum = 0;
    int starNum = 0;
    int cardBarNum = 4;
    int initialHSNum = 100;
    int placeModeIndex = 0;                  // 0 drag, 1 click
    engine::Vec3 volume{1, 1, 1};            // music, scene ambience, effects
    std::vector<int> gameLevel{1, 1, 1, 1};  // per scene, the highest unlocked level (1-based)
    std::vector<int> levelStars;             // ten per scene, scene by scene
    int daysOfEndlessMode = 0;
    std::vector<int> endlessLevelData1_1;  // endless slots in flat form: day, weather, 72 x (x, y, z)
    std::vector<int> endlessLevelData1_2;
    std::vector<int> endlessLevelData1_3;
    std::vector<int> victoryNumOfBossLevel{0};
    std::vector<bool> unlockCharacterCards;  // card 100 + position
    std::vector<bool> unlockPropCards;       // card 200 + position
    std::vector<int> selectedCardsID;
    std::vector<int> skillIndexOfCharacters;  // card 100 + position

    // Slot 0..2, nullptr outside.
    std::vector<int>* EndlessList(int slot) {
        switch (slot) {
            case 0:
                return &endlessLevelData1_1;
            case 1:
                return &endlessLevelData1_2;
            case 2:
                return &endlessLevelData1_3;
            default:
                return nullptr;
        }
    }

    bool operator==(const PlayerData&) const = default;
};

}  // namespace DataManagement
