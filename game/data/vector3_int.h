#pragma once

namespace DataManagement {

// One endless-mode board cell: the card IDs of up to three stacked objects, 0 for none.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vector3Int&) const = default;
};

}  // namespace DataManagement
