/*
 * Translates one SDL event at a time into an InputEvent, keeping no state of its own. Translate
 * picks the event type, drops duplicates and unmapped input by returning false, and converts
 * positions with the window context its caller supplies. Mouse and finger positions take separate
 * helpers because SDL gives the first in pixels and the second as fractions, but both end in the
 * same RenderCanvas conversions.
 */
#include "engine/input/sdl_input_translator.h"

#include <SDL.h>

#include "engine/render/render_canvas.h"

namespace engine {
namespace {

// With eventsOnCanvas set, SDL has already undone the letter-box; mapping from the window again
// would shift the point twice.
Vec2 MousePoint(int x, int y, const SdlInputTranslator::Context& ctx) {
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    if (ctx.eventsOnCanvas) return RenderCanvas::CanvasToScreen(p);
    return RenderCanvas::WindowToScreen(p, ctx.windowWidth, ctx.windowHeight);
}

// Fractions are scaled to pixels first: 0.5 across a 1280 wide window becomes 640, which
// WindowToScreen then maps like a mouse position.
Vec2 FingerPoint(float nx, float ny, const SdlInputTranslator::Context& ctx) {
    if (ctx.eventsOnCanvas)
        return RenderCanvas::CanvasToScreen({nx * RenderCanvas::width(), ny * RenderCanvas::height()});
    return RenderCanvas::WindowToScreen({nx * ctx.windowWidth, ny * ctx.windowHeight}, ctx.windowWidth,
                                        ctx.windowHeight);
}

// The order differs from SDL's, where middle comes before right. Other buttons give -1, which
// Translate drops.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void SdlInputTranslator::ConfigureHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The back button of a phone arrives as a key instead of closing the program.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

// The three ranges rely on Key listing letters, digits and function keys without gaps and in SDL's
// order: SDLK_c is two past SDLK_a, so it becomes Key::A + 2.
Key SdlInputTranslator::KeyFromSdl(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
        // The phone's back button acts as Escape, which works together with the trap hint set in
        // ConfigureHints.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        default:
            return Key::None;
    }
}

bool SdlInputTranslator::Translate(const SDL_Event& e, const Context& ctx, InputEvent& out) {
    // Starts from defaults so nothing from a previous event lingers in a reused object. This
    // happens even when the result is false.
    out = InputEvent{};
    switch (e.type) {
        case SDL_QUIT:
            out.type = InputEvent::Type::Quit;
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.type = InputEvent::Type::MouseMove;
            out.position = MousePoint(e.motion.x, e.motion.y, ctx);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            int b = MouseButtonIndex(e.button.button);
            if (b < 0) return false;
            out.type =
                e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
            out.button = b;
            out.position = MousePoint(e.button.x, e.button.y, ctx);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // Flipped scrolling reports the opposite sign, so it is turned back: a flipped y of 1
            // becomes -1.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            float x = e.wheel.preciseX, y = e.wheel.preciseY;
            // Falls back to whole steps when the precise values are both zero.
            if (x == 0 && y == 0) {
                x = static_cast<float>(e.wheel.x);
                y = static_cast<float>(e.wheel.y);
            }
            out.type = InputEvent::Type::Wheel;
            out.wheel = {x * sign, y * sign};
            return out.wheel.x != 0 || out.wheel.y != 0;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            out.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                       : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                : InputEvent::Type::TouchMove;
            // SDL's own id is kept as the raw key; InputState hands out the small ids that the
            // game sees.
            out.finger = static_cast<int64_t>(e.tfinger.fingerId);
            out.position = FingerPoint(e.tfinger.x, e.tfinger.y, ctx);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL send repeats. InputState ignores a press of a held key anyway,
            // so dropping them here just keeps the queue short.
            if (e.key.repeat) return false;
            Key k = KeyFromSdl(e.key.keysym.sym);
            if (k == Key::None) return false;
            out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            out.key = k;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
