/*
 * Builds the adventure level tables in code, one function per scene, each returning ten fresh
 * LevelData records by value. A row states what differs between levels; the Day helper adds the
 * name, the wave pause and the night light that all rows share. Board objects are not set here, so
 * sceneObjectsData stays at its default in these records.
 */
#include "game/data/initialize_level_data.h"

#include <string>

namespace LevelDataManagement {
namespace {

// The y of lightIntensity in each row; only the daylight varies.
constexpr float kNight = 0.03f;
constexpr float kWaveInterval = 18;

// The day serves as both name and id, so ids run 1 to 10 within a scene and repeat between scenes.
// Day(3, "前院篇", ...) gives the name "第3天(前院篇)" and id 3.
LevelData Day(int day, const char* part, std::vector<int> ordinary, std::vector<int> special,
              float additionalTime, float totalProgress, int isUseZYJT, int weatherIndex, float dayLight) {
    std::string name = "第" + std::to_string(day) + "天(" + part + ")";
    return LevelData(std::move(name), day, std::move(ordinary), std::move(special), additionalTime,
                     kWaveInterval, totalProgress, isUseZYJT, weatherIndex, engine::Vec2(dayLight, kNight));
}

}  // namespace

// Reading a row: day 4 opens with enemy 1, mixes in 2, 3, 5 and 7 from turnWave on, waits 8 extra,
// runs 360 seconds, has nightfall, rain and daylight 0.5.
std::vector<LevelData> InitializeLevelData::InitializeLevel1() {
    const char* p = "前院篇";
    std::vector<LevelData> l;
    l.reserve(10);
    l.push_back(Day(1, p, {1}, {2}, 8, 100, 0, 0, 1));
    l.push_back(Day(2, p, {1}, {2, 4}, 8, 180, 0, 0, 1));
    l.push_back(Day(3, p, {1}, {2, 3, 4, 5}, 12, 240, 1, 0, 1));
    l.push_back(Day(4, p, {1}, {2, 3, 5, 7}, 8, 360, 1, 1, 0.5f));
    l.push_back(Day(5, p, {1}, {2, 3, 5, 7, 8}, 8, 360, 1, 1, 0.5f));
    l.push_back(Day(6, p, {6}, {1, 2, 3, 4}, 8, 360, 1, 0, 1));
    l.push_back(Day(7, p, {4}, {1, 2, 3, 5, 6}, 10, 360, 1, 0, 1));
    l.push_back(Day(8, p, {13}, {2, 3, 5, 6, 7, 8}, 8, 360, 1, 0, 1));
    l.push_back(Day(9, p, {1}, {2, 3, 4, 5, 6, 7, 13}, 8, 360, 1, 2, 0.4f));
    l.push_back(Day(10, p, {4}, {2, 3, 5, 6, 7, 8, 13}, 6, 480, 1, 1, 0.5f));
    return l;
}

// Weather and daylight are separate arguments that must be changed together: in the first three
// scenes clear goes with 1, rain with 0.5, fog with 0.4 and thunderstorm with 0.3.
std::vector<LevelData> InitializeLevelData::InitializeLevel2() {
    const char* p = "侧院篇";
    std::vector<LevelData> l;
    l.reserve(10);
    l.push_back(Day(1, p, {1}, {2, 3}, 5, 100, 0, 2, 0.4f));
    l.push_back(Day(2, p, {1}, {2, 3, 8, 9}, 5, 180, 0, 2, 0.4f));
    l.push_back(Day(3, p, {9}, {2, 3, 5, 6, 7}, 5, 240, 1, 2, 0.4f));
    l.push_back(Day(4, p, {1}, {2, 3, 4, 12}, 8, 360, 1, 0, 1));
    l.push_back(Day(5, p, {4}, {2, 3, 5, 7, 8, 10, 12}, 8, 360, 1, 0, 1));
    l.push_back(Day(6, p, {12}, {3, 4, 9, 11}, 8, 360, 1, 1, 0.5f));
    l.push_back(Day(7, p, {11}, {3, 5, 6, 14}, 8, 360, 1, 1, 0.5f));
    l.push_back(Day(8, p, {2}, {3, 6, 7, 8, 9, 10, 11, 12}, 8, 360, 1, 0, 1));
    l.push_back(Day(9, p, {3}, {9, 10, 11, 12, 13, 14}, 8, 360, 1, 0, 1));
    l.push_back(Day(10, p, {14}, {3, 5, 8, 9, 10, 11, 12}, 6, 480, 1, 2, 0.4f));
    return l;
}

std::vector<LevelData> InitializeLevelData::InitializeLevel3() {
    const char* p = "屋顶篇";
    std::vector<LevelData> l;
    l.reserve(10);
    l.push_back(Day(1, p, {1}, {2, 3}, 5, 100, 0, 0, 1));
    l.push_back(Day(2, p, {1}, {2, 3, 4, 16}, 5, 180, 0, 0, 1));
    l.push_back(Day(3, p, {16}, {1, 2, 3}, 5, 240, 1, 1, 0.5f));
    l.push_back(Day(4, p, {1}, {2, 3, 15, 16}, 8, 360, 1, 3, 0.3f));
    l.push_back(Day(5, p, {15}, {2, 3, 16}, 8, 360, 1, 3, 0.3f));
    l.push_back(Day(6, p, {4}, {2, 3, 18}, 8, 360, 1, 3, 0.3f));
    l.push_back(Day(7, p, {1}, {2, 3, 4, 15, 16, 18}, 8, 360, 1, 0, 1));
    // Days 8 and 9 use the same enemies and differ only in weather and daylight.
    l.push_back(Day(8, p, {1}, {17}, 8, 360, 1, 0, 1));
    l.push_back(Day(9, p, {1}, {17}, 8, 360, 1, 3, 0.3f));
    l.push_back(Day(10, p, {17}, {3, 15, 16, 18}, 6, 480, 1, 3, 0.3f));
    return l;
}

// All levels here are clear but use daylight 0.7, not the 1 of clear levels in the other scenes.
std::vector<LevelData> InitializeLevelData::InitializeLevel4() {
    const char* p = "雪场篇";
    std::vector<LevelData> l;
    l.reserve(10);
    l.push_back(Day(1, p, {1}, {2, 3, 19}, 5, 100, 0, 0, 0.7f));
    l.push_back(Day(2, p, {1}, {2, 3, 4, 6, 19}, 5, 180, 0, 0, 0.7f));
    l.push_back(Day(3, p, {19}, {1, 2, 3, 5, 16}, 5, 240, 1, 0, 0.7f));
    l.push_back(Day(4, p, {19}, {2, 3, 6, 9, 15}, 8, 360, 1, 0, 0.7f));
    l.push_back(Day(5, p, {1}, {2, 3, 5, 11, 20}, 8, 360, 1, 0, 0.7f));
    l.push_back(Day(6, p, {4}, {1, 5, 6, 11, 14, 20}, 8, 360, 1, 0, 0.7f));
    l.push_back(Day(7, p, {1}, {3, 12, 14, 16, 17, 19, 20, 21}, 8, 360, 1, 0, 0.7f));
    l.push_back(Day(8, p, {4}, {13, 14, 16, 18, 19, 21}, 8, 360, 1, 0, 0.7f));
    l.push_back(Day(9, p, {13}, {11, 14, 21}, 8, 360, 1, 0, 0.7f));
    l.push_back(Day(10, p, {19}, {5, 7, 11, 12, 13, 14, 17, 18, 20, 21}, 6, 480, 1, 0, 0.7f));
    return l;
}

}  // namespace LevelDataManagement
