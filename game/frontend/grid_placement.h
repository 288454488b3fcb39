#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

// Places the active children of its interface element in rows from the top-left corner,
// `columns` to a row, so that hidden entries leave no holes.
class GridPlacement : public engine::Component {
    LW_COMPONENT(GridPlacement)
public:
    int columns = 6;
    engine::Vec2 cellSize{100, 124};
    engine::Vec2 spacing{12, 12};
    engine::Vec2 padding{0, 0};  // from the left and from the top

    void Arrange();
    void OnEnable() override { Arrange(); }
};
