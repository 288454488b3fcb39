#pragma once
#include <string>

#include "engine/resources/templates.h"
#include "game/data/vector2_int.h"

namespace DataManagement {

// One enemy kind.
struct EnemyData {
    std::string name;
    int id = 0;                     // 1-based
    engine::TemplateRef priview;    // still figure of the enemy preview
    engine::TemplateRef template_;  // the enemy itself (key "template")
    Vector2Int firstLevelIndex;     // x: adventure scene 1..4, y: level in it, where it is first met
};

}  // namespace DataManagement
