#pragma once
#include <cmath>

#include "engine/core/math.h"

namespace engine {

// Where an element's own space sits on the screen: composed from the parents exactly as
// Transform composes world positions (position, z rotation in degrees, scale).
struct UiSpace {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};

    Vec2 ToScreen(Vec2 local) const {
        Vec2 s{local.x * scale.x, local.y * scale.y};
        if (rotation == 0) return position + s;
        float r = rotation * Mathf::Deg2Rad, c = std::cos(r), n = std::sin(r);
        return position + Vec2{s.x * c - s.y * n, s.x * n + s.y * c};
    }
    Vec2 ToLocal(Vec2 screen) const {
        Vec2 d = screen - position;
        if (rotation != 0) {
            float r = -rotation * Mathf::Deg2Rad, c = std::cos(r), n = std::sin(r);
            d = {d.x * c - d.y * n, d.x * n + d.y * c};
        }
        auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.f : v; };
        return {d.x / safe(scale.x), d.y / safe(scale.y)};
    }
    // The space of a child whose transform has these local values.
    UiSpace Child(Vec2 localPos, float localRot, Vec2 localScale) const {
        return {ToScreen(localPos), rotation + localRot, {scale.x * localScale.x, scale.y * localScale.y}};
    }
};

}  // namespace engine
