#pragma once

#include "game/data/card_data_config.h"
#include "game/data/enemy_data_config.h"
#include "game/data/level_data_config.h"

namespace DataManagement {

// The configuration resources the data manager works on. They are the shared, loaded
// resources themselves: unlock flags and skill indices are written into them.
struct DataSources {
    CardManagement::CardDataConfig* cards = nullptr;
    EnemyDataConfig* enemies = nullptr;
    LevelDataManagement::LevelDataConfig* levels = nullptr;
};

}  // namespace DataManagement
