#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Development aid: while it exists it runs the game at its own speed every frame, overriding
// pause and the speed toggle. Survives scene changes.
class GameTest : public engine::Component {
    LW_COMPONENT(GameTest)
public:
    float timeScale = 1;  // 1..10

    void Start() override;
    void Update() override;
};
