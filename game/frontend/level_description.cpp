/*
 * Builds the text of a level introduction from the data store: it finds the level record by two
 * 1-based numbers, then adds the weather, an optional nightfall line and the enemy names.
 */
#include "game/frontend/level_description.h"

#include <algorithm>
#include <vector>

#include "game/data/data_store.h"

const char* WeatherName(int weatherIndex) {
    switch (weatherIndex) {
        case 0:
            return "晴天";
        case 1:
            return "雨天";
        case 2:
            return "沙尘雾";
        case 3:
            return "雷暴";
        default:
            return "未知";
    }
}

LevelDescription DescribeLevel(const DataManagement::DataStore& data, int sceneIndex, int levelNumber) {
    LevelDescription d;
    const auto& scenes = data.GetLevelsData();
    // Scene 1 is element 0. A number out of range, here or for the level below, returns the empty
    // description.
    if (sceneIndex < 1 || sceneIndex > static_cast<int>(scenes.size())) return d;
    const auto* levels = scenes[static_cast<size_t>(sceneIndex - 1)];
    if (!levels || levelNumber < 1 || levelNumber > static_cast<int>(levels->size())) return d;
    const auto& level = (*levels)[static_cast<size_t>(levelNumber - 1)];

    d.title = level.name;
    d.body = std::string("天气：") + WeatherName(level.weatherIndex);
    if (level.isUseZYJT == 1) d.body += "\n战斗中途夜幕降临";
    std::vector<int> seen;
    std::string enemies;
    for (const std::vector<int>* ids : {&level.ordinaryEnemiesIndex, &level.specialEnemiesIndex})
        for (int id : *ids) {
            // Both lists share `seen`, so ids {3, 5, 3} and {5, 8} name 3, 5 and 8 once each, in
            // that order. An id without a record is left out.
            if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
            seen.push_back(id);
            const auto* e = data.GetEnemiesDataDic().Find(id);
            if (!e) continue;
            // The separator goes in front of a name once there is one before it, so none trails at
            // the end.
            if (!enemies.empty()) enemies += "、";
            enemies += e->name;
        }
    if (!enemies.empty()) d.body += "\n出现的敌人：" + enemies;
    return d;
}
