#pragma once
#include <string>

namespace DataManagement {
class DataStore;
}

// What a level introduction says: the level's name, its weather, whether night falls and
// which enemies come. Empty texts for a level that has no record.
struct LevelDescription {
    std::string title;
    std::string body;
};

// `sceneIndex` 1..4, `levelNumber` 1-based.
LevelDescription DescribeLevel(const DataManagement::DataStore& data, int sceneIndex, int levelNumber);
const char* WeatherName(int weatherIndex);
