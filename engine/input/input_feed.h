#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "engine/input/sdl_input_translator.h"

union SDL_Event;

namespace engine {

class InputState;

// Scripted input for tests and demos: events placed on coming frames at screen positions
// (logical canvas pixels, origin bottom-left). `frame` 0 is the next frame the engine runs,
// 1 the one after, and so on. Events of one frame are applied in the order they were given.
class InputFeed {
public:
    InputFeed();

    void Push(const InputEvent& e, int frame = 0);

    // Mouse
    void MouseMove(Vec2 p, int frame = 0);
    void MouseDown(Vec2 p, int button = 0, int frame = 0);
    void MouseUp(Vec2 p, int button = 0, int frame = 0);
    // Down in `frame`, up in the next.
    void Click(Vec2 p, int button = 0, int frame = 0);
    // Down at `from` in `frame`, `steps` moves spread evenly to `to` in the frames after, and
    // the release at `to` in the frame after the last move. Returns the frame of the release.
    int Drag(Vec2 from, Vec2 to, int steps, int frame = 0, int button = 0);
    void Wheel(Vec2 delta, int frame = 0);

    // Fingers (any id the test likes; the game sees small reused ids)
    void TouchDown(int finger, Vec2 p, int frame = 0);
    void TouchMove(int finger, Vec2 p, int frame = 0);
    void TouchUp(int finger, Vec2 p, int frame = 0);
    void TouchCancel(int finger, int frame = 0);
    void Tap(int finger, Vec2 p, int frame = 0);
    int TouchDrag(int finger, Vec2 from, Vec2 to, int steps, int frame = 0);

    // Keys and the window
    void KeyDown(Key k, int frame = 0);
    void KeyUp(Key k, int frame = 0);
    void PressKey(Key k, int frame = 0);  // down, then up a frame later
    void Quit(int frame = 0);

    // A raw SDL event, read the way the live program reads it (duplicates dropped, window
    // pixels mapped onto the canvas through `sdlContext`).
    void Sdl(const SDL_Event& e, int frame = 0);
    SdlInputTranslator::Context& sdlContext() { return sdlContext_; }

    bool empty() const { return pending_.empty(); }
    size_t pendingCount() const { return pending_.size(); }
    void Clear() { pending_.clear(); }

    // The input system calls this once a frame: this frame's events go to `state`.
    void DrainInto(InputState& state);

private:
    struct Scheduled {
        long frame;
        InputEvent e;
    };
    std::vector<Scheduled> pending_;
    long now_ = 0;
    SdlInputTranslator::Context sdlContext_;
};

}  // namespace engine
