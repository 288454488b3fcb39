#pragma once
#include "engine/input/input_event.h"

union SDL_Event;

namespace engine {

// Turns SDL events into input events on the logical canvas.
//
// SDL reports a touch twice when left to itself: as a finger and as a mouse event with
// which == SDL_TOUCH_MOUSEID (and a mouse click as a finger of SDL_MOUSE_TOUCHID when asked).
// Both copies are dropped here, and ConfigureHints asks SDL not to make them in the first
// place, so a finger counts once; the game's primary pointer is then fed from the touch itself.
class SdlInputTranslator {
public:
    struct Context {
        // The window's own size; the canvas (RenderCanvas) is letter-boxed in it.
        int windowWidth = 1280;
        int windowHeight = 720;
        // True when a renderer with a logical size owns the window: SDL then already moves
        // mouse events onto the canvas and finger positions onto its 0..1 range.
        bool eventsOnCanvas = false;
    };

    // Call before SDL creates the window.
    static void ConfigureHints();
    // False when the event is not one the game reads (or is a synthetic duplicate).
    static bool Translate(const SDL_Event& e, const Context& ctx, InputEvent& out);
    static Key KeyFromSdl(int sdlKeycode);
};

}  // namespace engine
