#pragma once
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "game/data/enemy_data.h"
#include "game/data/id_map.h"

namespace DataManagement {

// The enemy resource "DataConfig/EnemyDataConfig"; enemy ID k is at position k - 1.
struct EnemyDataConfig {
    std::vector<EnemyData> enemyDataList;

    // The record of enemy ID k by its position, or nullptr outside the list.
    EnemyData* ByPosition(int id);
    // Repeated IDs keep their first record (logged).
    IdMap<EnemyData> GetEnemiesDataDic();
    std::vector<std::string> CheckIds() const;

    static bool FromValue(const engine::Value& v, EnemyDataConfig& out, std::string& error);
};

}  // namespace DataManagement
