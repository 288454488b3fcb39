#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/component_list.h"
#include "engine/render/sorting_layers.h"

namespace engine {

// A polyline of quads through `positions` (world points, or points of the object's own space
// when useWorldSpace is false). Width (world units) and colour run from their start values at
// the first point to their end values at the last, along the line's length; `loop` closes it.
// Darkened by the world's light unless `unlit`. Template fields: "positions", "useWorldSpace",
// "loop", "startWidth", "endWidth", "startColor", "endColor", "sortingLayer", "sortingOrder", "unlit".
class LineRenderer : public Component {
    LW_COMPONENT(LineRenderer)
public:
    static constexpr size_t kInitialPoints = 8;
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    SortingLayerId sortingLayer;
    int sortingOrder = 0;
    bool unlit = false;

    LineRenderer() = default;
    LineRenderer(const LineRenderer& o) = default;
    ~LineRenderer() override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Growing allocates; keep the count fixed in steady use (a template sets it once).
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (Get gives zero).
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    // The point as a world position, whatever the space.
    Vec3 WorldPoint(int index) const;
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color c) { startColor = endColor = c; }

    // Room for a short line from the start: a pooled line's first use in the middle of a
    // battle then allocates nothing (a copied vector keeps no spare room).
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static ComponentList<LineRenderer>& All();

private:
    ListSlot slot_;
};

}  // namespace engine
