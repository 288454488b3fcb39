/*
 * Gathers each frame's input and hands it to InputState. BeginFrame polls SDL, drains the feed and
 * only then advances the state, so whatever was queued can take effect in the same frame. SDL
 * events pass through the translator with a context describing their window, which is looked up
 * again for each event because its size or renderer may have changed.
 */
#include "engine/input/input_system.h"

#include <SDL.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"

namespace engine {
namespace {
SubsystemRegistrar g_input("input", InputSystem::kOrder,
                           [](Engine&, const EngineConfig& c) { return std::make_unique<InputSystem>(c); });

// Returns 0 for types not listed, such as keys; ContextFor then falls back to the last window it
// found.
unsigned WindowIdOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.windowID;
        case SDL_MOUSEWHEEL:
            return e.wheel.windowID;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return e.tfinger.windowID;
        case SDL_WINDOWEVENT:
            return e.window.windowID;
        default:
            return 0;
    }
}
}  // namespace

InputSystem* InputSystem::current_ = nullptr;

InputSystem::InputSystem(const EngineConfig& config) : headless_(config.headless) {
    Screen::SetSize(config.width, config.height);
    Screen::SetWindowSize(config.width, config.height);
    SdlInputTranslator::ConfigureHints();
    context_.windowWidth = config.width;
    context_.windowHeight = config.height;
    feed_.sdlContext() = context_;
    current_ = this;
}

InputSystem::~InputSystem() {
    // A newer system may have replaced this one, and its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

const SdlInputTranslator::Context& InputSystem::ContextFor(unsigned windowId) {
    if (windowId == 0) windowId = contextWindow_;
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        contextWindow_ = windowId;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // A window without a usable size keeps the last good one, so positions are never scaled by
        // zero.
        if (ww > 0 && wh > 0) {
            context_.windowWidth = ww;
            context_.windowHeight = wh;
            Screen::SetWindowSize(ww, wh);
        }
        int lw = 0, lh = 0;
        SDL_Renderer* r = SDL_GetRenderer(w);
        if (r) SDL_RenderGetLogicalSize(r, &lw, &lh);
        // SDL reports a logical size of 0 by 0 when none is set; events are then in window
        // coordinates.
        context_.eventsOnCanvas = lw > 0 && lh > 0;
    }
    return context_;
}

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
        Screen::SetWindowSize(e.window.data1, e.window.data2);
        return;
    }
    InputEvent ie;
    if (SdlInputTranslator::Translate(e, ContextFor(WindowIdOf(e)), ie)) state_.Push(ie);
}

void InputSystem::PumpSdl() {
    if (headless_ || !SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleSdlEvent(e);
}

void InputSystem::BeginFrame() {
    PumpSdl();
    feed_.DrainInto(state_);
    state_.BeginFrame(Time::unscaledDeltaTime());
    // Read after the state has advanced, since the quit flag is set only when the event is
    // applied.
    if (state_.TakeQuitRequest()) Application::Quit();
}

}  // namespace engine
