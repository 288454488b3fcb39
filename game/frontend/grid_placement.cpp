/*
 * Lays out the active children that have a RectTransform in a grid; Arrange must run again after a
 * child is shown or hidden while the grid stays enabled.
 */
#include "game/frontend/grid_placement.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

LW_REGISTER(GridPlacement) {
    t.Field("columns", &GridPlacement::columns);
    t.Field("cellSize", &GridPlacement::cellSize);
    t.Field("spacing", &GridPlacement::spacing);
    t.Field("padding", &GridPlacement::padding);
    t.Method("Arrange", &GridPlacement::Arrange);
}

void GridPlacement::Arrange() {
    // Keeps the division and remainder below valid when columns is zero or negative.
    const int cols = std::max(1, columns);
    int k = 0;
    for (engine::Transform* child : transform().children()) {
        engine::SceneObject& o = child->gameObject();
        if (!o.activeSelf()) continue;
        auto* rt = o.GetComponent<engine::RectTransform>();
        if (!rt) continue;
        const int col = k % cols, row = k / cols;
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta(cellSize);
        // Y grows upwards, hence the minus. With the default sizes k = 7 gives column 1, row 1 and
        // the position (112, -136).
        rt->SetAnchoredPosition(
            {padding.x + col * (cellSize.x + spacing.x), -(padding.y + row * (cellSize.y + spacing.y))});
        ++k;
    }
}
