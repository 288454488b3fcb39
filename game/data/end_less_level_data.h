#pragma once
#include <utility>
#include <vector>

#include "game/data/vector3_int.h"

namespace LevelDataManagement {

// One endless-mode save slot in memory.
struct EndLessLevelData {
    int dayNum = 0;                                     // last day won; 0 for an empty slot
    int weatherIndex = 0;                               // weather of the next day
    std::vector<DataManagement::Vector3Int> cellsData;  // 72 cells, row by row

    EndLessLevelData() = default;
    EndLessLevelData(int dayNum_, int weatherIndex_, std::vector<DataManagement::Vector3Int> cellsData_)
        : dayNum(dayNum_), weatherIndex(weatherIndex_), cellsData(std::move(cellsData_)) {}
    bool operator==(const EndLessLevelData&) const = default;
};

}  // namespace LevelDataManagement
