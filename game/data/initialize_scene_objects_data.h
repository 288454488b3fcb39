#pragma once
#include <string>
#include <vector>

#include "engine/resources/templates.h"
#include "game/data/scene_objects_data.h"

namespace LevelDataManagement {

// The built-in board objects of the adventure levels: ten entries per scene, in level order.
// Template 0 and 1 are entries 0 and 1 of the level resource's sceneObjects; the overloads
// without arguments read them from the loaded resource. Every call builds new records.
class InitializeSceneObjectsData {
public:
    static std::vector<SceneObjectsData> InitializeSOD_Level1();
    static std::vector<SceneObjectsData> InitializeSOD_Level2();
    static std::vector<SceneObjectsData> InitializeSOD_Level3();
    static std::vector<SceneObjectsData> InitializeSOD_Level4();

    static std::vector<SceneObjectsData> InitializeSOD_Level1(
        const std::vector<engine::TemplateRef>& sceneObjects);
    static std::vector<SceneObjectsData> InitializeSOD_Level2(
        const std::vector<engine::TemplateRef>& sceneObjects);
    static std::vector<SceneObjectsData> InitializeSOD_Level3(
        const std::vector<engine::TemplateRef>& sceneObjects);
    static std::vector<SceneObjectsData> InitializeSOD_Level4(
        const std::vector<engine::TemplateRef>& sceneObjects);
};

}  // namespace LevelDataManagement
