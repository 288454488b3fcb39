#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Makes the button on its object go to a named scene through the scene loader.
class SceneLoader : public engine::Component {
    LW_COMPONENT(SceneLoader)
public:
    std::string sceneName = "目标场景";

    // The click handler: the click sound, then the scene change (nothing without a loader).
    void LoadToTargetScene();

    void OnCreate() override;
};
