#pragma once
#include <utility>
#include <vector>

namespace DataManagement {

// The best stars of the ten levels of one adventure scene.
struct LevelStar {
    std::vector<int> levelStarNum;

    LevelStar() = default;
    explicit LevelStar(std::vector<int> levelStarNum_) : levelStarNum(std::move(levelStarNum_)) {}
};

}  // namespace DataManagement
