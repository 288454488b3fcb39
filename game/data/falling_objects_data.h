#pragma once
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "game/data/falling_object.h"

namespace DataManagement {

// The drop table set on the battle-wide enemy manager.
struct FallingObjectsData {
    std::vector<FallingObject> fallingObjects;

    // Probabilities outside 0..1 are refused.
    static bool FromValue(const engine::Value& v, FallingObjectsData& out, std::string& error);
};

}  // namespace DataManagement
