#pragma once
#include "engine/render/backend/draw_types.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_space.h"

namespace engine {

// What a graphic needs to draw itself this frame.
struct UiDrawArgs {
    UiSpace space;    // the element's own space on screen (y up)
    UiRect rect;      // its rectangle in that space
    float alpha = 1;  // canvas groups
    // The press animation of an enclosing button: p -> offset + k p, on screen (y up).
    float k = 1;
    Vec2 offset;
    float screenHeight = 720;

    Vec2 ToScreen(Vec2 local) const { return offset + space.ToScreen(local) * k; }
    // A rectangle of the element's space as the backend wants it (top-left origin), assuming
    // no rotation (the angle goes on the quad).
    ScreenRect ToBackend(const UiRect& r) const {
        Vec2 a = ToScreen(r.min()), b = ToScreen(r.max());
        float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        return {x0, screenHeight - y1, x1 - x0, y1 - y0};
    }
    // Unrotated backend rectangle of `r` about the element's pivot, for rotated quads.
    ScreenRect ToBackendUnrotated(const UiRect& r, Vec2& pivotOnScreenTopLeft) const {
        UiSpace flat = space;
        flat.rotation = 0;
        Vec2 a = offset + flat.ToScreen(r.min()) * k, b = offset + flat.ToScreen(r.max()) * k;
        float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        Vec2 p = offset + space.position * k;
        pivotOnScreenTopLeft = {p.x - x0, (screenHeight - p.y) - (screenHeight - y1)};
        return {x0, screenHeight - y1, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
