#pragma once
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/resources/templates.h"
#include "game/data/level_data.h"

namespace LevelDataManagement {

// The level resource "DataConfig/LevelDataConfig": settings shared by all adventure levels,
// the four level lists (filled from the built-in tables when any is empty) and the templates
// of the board objects the levels place.
struct LevelDataConfig {
    float startTime = 10;
    std::vector<int> spawnEnemiesInWaves;
    int turnWave = 3;
    int num_LastWaveOfEnemies = 20;
    std::vector<LevelData> level1Data;
    std::vector<LevelData> level2Data;
    std::vector<LevelData> level3Data;
    std::vector<LevelData> level4Data;
    std::vector<engine::TemplateRef> sceneObjects;  // board objects placed by levels

    // Scene 0..3; nullptr outside.
    std::vector<LevelData>* LevelList(int sceneIndex);

    static bool FromValue(const engine::Value& v, LevelDataConfig& out, std::string& error);
};

}  // namespace LevelDataManagement
