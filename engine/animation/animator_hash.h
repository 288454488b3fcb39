#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The id of an animator parameter or state name (32-bit FNV-1a). Cache it where a name would
// otherwise be hashed every frame; the by-name calls hash without allocating.
constexpr int AnimatorHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
