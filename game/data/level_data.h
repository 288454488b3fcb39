#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "game/data/scene_objects_data.h"

namespace LevelDataManagement {

// One adventure level.
struct LevelData {
    std::string name;
    int id = 0;
    std::vector<int> ordinaryEnemiesIndex;  // enemy IDs; the first is every enemy before turnWave
    std::vector<int> specialEnemiesIndex;   // enemy IDs mixed in from turnWave on
    float additionalTime = 0;               // extra wait before wave turnWave
    float spwanInterval = 0;                // pause after each wave
    float totalProgress = 0;                // seconds of active wave time before the final wave
    int isUseZYJT = 0;                      // 1: night falls at half time
    int weatherIndex = 0;                   // 0 clear, 1 rain, 2 fog, 3 thunderstorm
    engine::Vec2 lightIntensity;            // x by day, y by night
    SceneObjectsData sceneObjectsData;

    LevelData() = default;
    LevelData(std::string name_, int id_, std::vector<int> ordinary, std::vector<int> special,
              float additionalTime_, float spwanInterval_, float totalProgress_, int isUseZYJT_,
              int weatherIndex_, engine::Vec2 lightIntensity_)
        : name(std::move(name_)),
          id(id_),
          ordinaryEnemiesIndex(std::move(ordinary)),
          specialEnemiesIndex(std::move(special)),
          additionalTime(additionalTime_),
          spwanInterval(spwanInterval_),
          totalProgress(totalProgress_),
          isUseZYJT(isUseZYJT_),
          weatherIndex(weatherIndex_),
          lightIntensity(lightIntensity_) {}
};

}  // namespace LevelDataManagement
