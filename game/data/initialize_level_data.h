#pragma once
#include <vector>

#include "game/data/level_data.h"

namespace LevelDataManagement {

// The built-in adventure levels: ten per scene, in level order. Every call builds new records.
class InitializeLevelData {
public:
    static std::vector<LevelData> InitializeLevel1();  // front yard
    static std::vector<LevelData> InitializeLevel2();  // side yard
    static std::vector<LevelData> InitializeLevel3();  // roof
    static std::vector<LevelData> InitializeLevel4();  // snowfield
};

}  // namespace LevelDataManagement
