#pragma once
#include "engine/core/math.h"

namespace engine {

// The logical canvas the world and the interface are drawn on (EngineConfig width x height,
// 16:9). Three kinds of coordinates meet here:
//   screen  canvas pixels, origin at the BOTTOM-left corner, y up: what input reports, what
//           Camera::ScreenToWorldPoint takes and WorldToScreenPoint gives (as engine/input's
//           Screen says);
//   canvas  canvas pixels, origin at the TOP-left corner, y down: what the draw backend takes;
//   window  pixels of the real window, origin top-left, y down; the canvas is letter-boxed in
//           it (scaled to fit, centred, bars on the two free sides).
class RenderCanvas {
public:
    static int width();
    static int height();
    // Set by the render system from the engine's configuration; tests try other sizes.
    // Non-positive sizes are ignored.
    static void SetSize(int width, int height);

    static Vec2 ScreenToCanvas(Vec2 screen) { return {screen.x, static_cast<float>(height()) - screen.y}; }
    static Vec2 CanvasToScreen(Vec2 canvas) { return {canvas.x, static_cast<float>(height()) - canvas.y}; }

    // Where the canvas sits in a window of this size.
    struct Letterbox {
        float scale = 1;                 // window pixels per canvas pixel
        float offsetX = 0, offsetY = 0;  // top-left corner of the canvas in the window
    };
    static Letterbox Fit(int windowWidth, int windowHeight);
    // A window pixel as a screen point (may lie outside the canvas, on a bar), and back.
    static Vec2 WindowToScreen(Vec2 window, int windowWidth, int windowHeight);
    static Vec2 ScreenToWindow(Vec2 screen, int windowWidth, int windowHeight);
};

}  // namespace engine
