/*
 * Holds one canvas size for the whole process and converts points between window pixels and screen
 * points. Both conversions take the scale and bars from Fit and cross between y-down and y-up
 * through the header's flip helpers.
 */
#include "engine/render/render_canvas.h"

#include <algorithm>

namespace engine {
namespace {
struct CanvasSize {
    int w = 1280, h = 720;
};
CanvasSize& Size() {
    static CanvasSize s;
    return s;
}
}  // namespace

int RenderCanvas::width() {
    return Size().w;
}
int RenderCanvas::height() {
    return Size().h;
}

void RenderCanvas::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    Size() = {width, height};
}

RenderCanvas::Letterbox RenderCanvas::Fit(int windowWidth, int windowHeight) {
    Letterbox lb;
    // An empty window keeps scale 1, so WindowToScreen does not divide by zero.
    if (windowWidth <= 0 || windowHeight <= 0) return lb;
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    // The smaller ratio keeps the whole canvas visible: 1280x720 in a 1600x720 window gives
    // min(1.25, 1) = 1, offsetX 160, offsetY 0.
    lb.scale = std::min(windowWidth / w, windowHeight / h);
    lb.offsetX = (windowWidth - w * lb.scale) * 0.5f;
    lb.offsetY = (windowHeight - h * lb.scale) * 0.5f;
    return lb;
}

Vec2 RenderCanvas::WindowToScreen(Vec2 window, int windowWidth, int windowHeight) {
    Letterbox lb = Fit(windowWidth, windowHeight);
    Vec2 canvas{(window.x - lb.offsetX) / lb.scale, (window.y - lb.offsetY) / lb.scale};
    return CanvasToScreen(canvas);
}

Vec2 RenderCanvas::ScreenToWindow(Vec2 screen, int windowWidth, int windowHeight) {
    Letterbox lb = Fit(windowWidth, windowHeight);
    Vec2 canvas = ScreenToCanvas(screen);
    return {canvas.x * lb.scale + lb.offsetX, canvas.y * lb.scale + lb.offsetY};
}

}  // namespace engine
