/*
 * Holds the points and style of a polyline, keeps it listed in All() while it is enabled, and
 * bounds-checks access by index.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/scene_object.h"

namespace engine {

LW_REGISTER(LineRenderer) {
    t.Field("positions", &LineRenderer::positions);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("loop", &LineRenderer::loop);
    t.Field("startWidth", &LineRenderer::startWidth);
    t.Field("endWidth", &LineRenderer::endWidth);
    t.Field("startColor", &LineRenderer::startColor);
    t.Field("endColor", &LineRenderer::endColor);
    t.Field("sortingLayer", &LineRenderer::sortingLayer);
    t.Field("sortingOrder", &LineRenderer::sortingOrder);
    t.Field("unlit", &LineRenderer::unlit);
}

ComponentList<LineRenderer>& LineRenderer::All() {
    static ComponentList<LineRenderer> list(&LineRenderer::slot_, 256);
    return list;
}

LineRenderer::~LineRenderer() {
    All().Remove(this);
}
void LineRenderer::OnCreate() {
    // Only capacity changes here: positionCount() stays the same, and a longer list from a
    // template is left alone.
    if (positions.capacity() < kInitialPoints) positions.reserve(kInitialPoints);
}

void LineRenderer::OnEnable() {
    All().Add(this);
}
void LineRenderer::OnDisable() {
    All().Remove(this);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; cast straight to size_t, it would ask for an enormous
    // vector. Points below the new count are kept and added ones are zero.
    positions.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec3{};
}

Vec3 LineRenderer::WorldPoint(int index) const {
    Vec3 p = GetPosition(index);
    // An out-of-range index gives a zero point, which in object space still goes through the
    // transform, so the result need not be zero.
    return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace engine
