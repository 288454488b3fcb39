#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/resources/templates.h"

namespace LevelDataManagement {

// Objects a level places on the board at its start: one instance of the template at each
// position. An empty template means nothing is placed.
struct SceneObjectsData {
    engine::TemplateRef template_;  // key "template"
    std::vector<engine::Vec3> spawnPositions;

    SceneObjectsData() = default;
    SceneObjectsData(engine::TemplateRef template__, std::vector<engine::Vec3> spawnPositions_)
        : template_(std::move(template__)), spawnPositions(std::move(spawnPositions_)) {}
};

}  // namespace LevelDataManagement
