/*
 * Passes the canvas size through to RenderCanvas and keeps the window size here, in one static
 * shared by its getters and setter.
 */
#include "engine/input/screen.h"

#include "engine/render/render_canvas.h"

namespace engine {
namespace {
struct WindowSize {
    int w = 1280, h = 720;
};
WindowSize& Window() {
    static WindowSize s;
    return s;
}
}  // namespace

int Screen::width() {
    return RenderCanvas::width();
}
int Screen::height() {
    return RenderCanvas::height();
}
void Screen::SetSize(int width, int height) {
    RenderCanvas::SetSize(width, height);
}

int Screen::windowWidth() {
    return Window().w;
}
int Screen::windowHeight() {
    return Window().h;
}

void Screen::SetWindowSize(int width, int height) {
    // An empty or negative size is ignored, so the last good one stays.
    if (width <= 0 || height <= 0) return;
    Window() = {width, height};
}

}  // namespace engine
