#pragma once
#include <cstdint>

#include "engine/ui/ui_painter.h"

namespace engine {

class RenderBackend;

// Paints the interface into the render backend above the world, unlit, each piece one step
// above the last so that the interface order is the drawing order.
class BackendPainter final : public UiPainter {
public:
    // `white` is a texture of one white pixel: plain colours go through it where the backend
    // wants a texture (radial sweeps).
    BackendPainter(RenderBackend& backend, int16_t layer, const Texture* white)
        : backend_(backend), layer_(layer), white_(white) {}
    ~BackendPainter() override;

    void Quad(const UiQuad& q) override;
    void Sliced(const UiQuad& q, SliceBorder border, float borderScale) override;
    void Radial(const UiQuad& q, float fraction, float startDeg, bool clockwise) override;
    void Label(TextLabel& label, const ScreenRect& box, float alpha, float scale) override;
    void SetClip(const ScreenRect* clip) override;
    int submitted() const { return order_; }

private:
    DrawSort Next() { return {layer_, order_++}; }
    SpriteDraw MakeDraw(const UiQuad& q, const Texture* texture);
    RenderBackend& backend_;
    int16_t layer_;
    const Texture* white_;
    int32_t order_ = 0;
    bool clipped_ = false;
};

}  // namespace engine
