#pragma once

namespace DataManagement {

// Integer pair of the configuration records (scene and level of an enemy's first appearance).
struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace DataManagement
