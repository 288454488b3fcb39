#pragma once
#include "engine/core/engine.h"
#include "engine/input/input_feed.h"
#include "engine/input/input_state.h"
#include "engine/input/sdl_input_translator.h"

union SDL_Event;

namespace engine {

// Reads input at the start of every frame: SDL's events when the program has a window, and the
// scripted feed always. A window's close request asks the application to quit.
class InputSystem final : public Subsystem {
public:
    static constexpr int kOrder = -90;  // before the event system and everything else

    InputSystem(const EngineConfig& config);
    ~InputSystem() override;
    static InputSystem* current() { return current_; }

    void BeginFrame() override;

    InputState& state() { return state_; }
    InputFeed& feed() { return feed_; }
    // Reads one SDL event as the live loop does (the window and renderer decide the mapping).
    void HandleSdlEvent(const SDL_Event& e);

private:
    void PumpSdl();
    const SdlInputTranslator::Context& ContextFor(unsigned windowId);

    static InputSystem* current_;
    bool headless_;
    InputState state_;
    InputFeed feed_;
    unsigned contextWindow_ = 0;
    SdlInputTranslator::Context context_;
};

}  // namespace engine
