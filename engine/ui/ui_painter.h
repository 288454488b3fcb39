#pragma once
#include "engine/core/math.h"
#include "engine/render/backend/draw_types.h"

namespace engine {

class Texture;
class TextLabel;

// One piece of an interface picture in drawing terms: a rectangle of a texture (or plain
// colour when there is no texture) on screen, with the backend's top-left origin.
struct UiQuad {
    const Texture* texture = nullptr;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // texture pixels; zero size = all of it
    ScreenRect dst;
    float angle = 0;  // clockwise on screen, about `center` (relative to dst's corner)
    Vec2 center;
    Color color = Color::White();
};

// Where widgets draw. The frame's painter submits to the render backend in interface order;
// tests record instead.
class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void Quad(const UiQuad& q) = 0;
    virtual void Sliced(const UiQuad& q, SliceBorder border, float borderScale) = 0;
    // The part of `q` swept about its centre from `startDeg` (0 = up, 90 = right) through
    // `fraction` of a turn, clockwise on screen or not.
    virtual void Radial(const UiQuad& q, float fraction, float startDeg, bool clockwise) = 0;
    // `box` is the text's rectangle; `scale` the press animation's shrink about the box centre.
    virtual void Label(TextLabel& label, const ScreenRect& box, float alpha, float scale) = 0;
    // Later pieces are cut to `clip` (null: not cut) until the next call.
    virtual void SetClip(const ScreenRect* clip) = 0;
};

}  // namespace engine
