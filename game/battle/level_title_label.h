#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Names the level being played on the text of its object: the scene's title and the level.
class LevelTitleLabel : public engine::Component {
    LW_COMPONENT(LevelTitleLabel)
public:
    std::string sceneTitle;
    void Start() override;
};
