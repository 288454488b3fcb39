#pragma once

namespace engine {

// The screen the game draws on: the logical canvas of the render side (RenderCanvas), which a
// window shows letter-boxed. Every screen position in input and interface is a pixel of it,
// with the origin at the bottom-left corner and y up, as Camera::ScreenToWorldPoint expects.
class Screen {
public:
    static int width();
    static int height();
    // Tests try other sizes with this (it sets the render canvas too).
    static void SetSize(int width, int height);
    // The window in its own pixels (equal to the canvas when headless).
    static int windowWidth();
    static int windowHeight();
    static void SetWindowSize(int width, int height);
};

}  // namespace engine
