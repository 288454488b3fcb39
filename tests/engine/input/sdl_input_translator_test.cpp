/*
 * Checks how SDL events become engine input: which are dropped as duplicates, and how their
 * positions land on the canvas. Helpers build bare SDL events, which go either straight to
 * SdlInputTranslator::Translate with a hand-made Context, or through InputFeed or SDL's own queue
 * into an engine frame. SDL measures y downwards from the top and the engine upwards from the
 * bottom, so expected heights are flipped. Where window and canvas differ in shape, the bars come
 * off before scaling.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/input/input_state.h"
#include "engine/input/sdl_input_translator.h"
#include "engine/render/backend/render_backend.h"
#include "engine/render/render_canvas.h"
#include "engine/render/render_system.h"

using namespace engine;

namespace {

// nx and ny are fractions of the window from 0 to 1, as SDL reports fingers. The default touch id
// stands for an ordinary touch device, unlike SDL_MOUSE_TOUCHID, which marks a finger made from a
// mouse.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float nx, float ny, SDL_TouchID touch = 3) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
}

// which names the mouse; SDL_TOUCH_MOUSEID there marks a mouse event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

}  // namespace

TEST(SdlInput, ATouchThatSdlAlsoReportsAsMouseCountsOnce) {
    Engine e;
    InputFeed& feed = *Input::feed();
    // What SDL sends for one tap when left to itself: the finger and a mouse copy of it.
    feed.Sdl(FingerEvent(SDL_FINGERDOWN, 42, 0.25f, 0.5f));
    feed.Sdl(MouseMotion(320, 360, SDL_TOUCH_MOUSEID));
    feed.Sdl(MouseButton(SDL_MOUSEBUTTONDOWN, 320, 360, SDL_TOUCH_MOUSEID));
    // The 1 delays both releases by a frame, so press and release are checked in separate frames.
    feed.Sdl(FingerEvent(SDL_FINGERUP, 42, 0.25f, 0.5f), 1);
    feed.Sdl(MouseButton(SDL_MOUSEBUTTONUP, 320, 360, SDL_TOUCH_MOUSEID), 1);

    e.Frame(1.f / 60);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the finger itself drives the primary button";
    EXPECT_FALSE(Input::mousePresent()) << "the mouse copy was dropped";
    // A quarter of 1280 is 320; half of 720 is 360, which the flip leaves as it is.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{320, 360}));
    e.Frame(1.f / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    e.Frame(1.f / 60);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(SdlInput, AMouseClickThatSdlAlsoReportsAsAFingerCountsOnce) {
    SdlInputTranslator::Context ctx;
    InputEvent out;
    // The opposite duplicate: the finger copy of a mouse click is refused, while the click itself,
    // from mouse 0, passes.
    EXPECT_FALSE(SdlInputTranslator::Translate(FingerEvent(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
                                               ctx, out));
    EXPECT_TRUE(SdlInputTranslator::Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0), ctx, out));
    EXPECT_EQ(out.type, InputEvent::Type::MouseDown);
}

TEST(SdlInput, WindowPixelsAreMappedThroughTheLetterbox) {
    // A 4:3 window shows the 16:9 canvas with bars above and below.
    RenderCanvas::SetSize(1280, 720);
    SdlInputTranslator::Context ctx;
    ctx.windowWidth = 1024;
    ctx.windowHeight = 768;
    // Positions are raw window pixels here, so the translator has to take off the bars and undo
    // the scale itself.
    ctx.eventsOnCanvas = false;
    // Canvas scale 0.8 -> 576 high, bars of 96 pixels.
    struct Case {
        // In window pixels, counted from the top left.
        int wx, wy;
        // In canvas units, with y counted from the bottom.
        Vec2 screen;
    } cases[] = {
        {0, 96, {0, 720}},       // top-left corner of the canvas
        {1024, 672, {1280, 0}},  // bottom-right corner
        {512, 384, {640, 360}},  // centre
        {512, 48, {640, 780}},   // on the top bar: above the canvas
    };
    // Each y is (wy - 96) / 0.8, taken from 720. For the point on the bar: (48 - 96) / 0.8 = -60,
    // so y is 780. Positions off the canvas are not clamped.
    for (auto& c : cases) {
        InputEvent out;
        ASSERT_TRUE(SdlInputTranslator::Translate(MouseButton(SDL_MOUSEBUTTONDOWN, c.wx, c.wy, 0), ctx, out));
        EXPECT_NEAR(out.position.x, c.screen.x, 1e-3f) << c.wx << "," << c.wy;
        EXPECT_NEAR(out.position.y, c.screen.y, 1e-3f) << c.wx << "," << c.wy;
    }
    InputEvent f;
    // Finger fractions refer to the whole window with its bars: half of 1024 by 768 is (512, 384),
    // the centre of the canvas.
    ASSERT_TRUE(SdlInputTranslator::Translate(FingerEvent(SDL_FINGERMOTION, 1, 0.5f, 0.5f), ctx, f));
    EXPECT_NEAR(f.position.x, 640, 1e-3f);
    EXPECT_NEAR(f.position.y, 360, 1e-3f);
}

TEST(SdlInput, EventsSdlAlreadyPutOnTheCanvasOnlyFlipTheirY) {
    RenderCanvas::SetSize(1280, 720);
    SdlInputTranslator::Context ctx;
    // A window of another shape than the canvas: if its size were used here, the expected
    // positions would come out differently.
    ctx.windowWidth = 1920;
    ctx.windowHeight = 1440;
    ctx.eventsOnCanvas = true;
    InputEvent out;
    ASSERT_TRUE(SdlInputTranslator::Translate(MouseMotion(100, 20, 0), ctx, out));
    EXPECT_EQ(out.position, (Vec2{100, 700}));
    ASSERT_TRUE(SdlInputTranslator::Translate(FingerEvent(SDL_FINGERDOWN, 1, 0.25f, 0.75f), ctx, out));
    // The fractions are taken of the canvas this time: 0.25 * 1280 = 320, and 0.75 * 720 = 540
    // from the top, which is 180 from the bottom.
    EXPECT_NEAR(out.position.x, 320, 1e-3f);
    EXPECT_NEAR(out.position.y, 180, 1e-3f);
}

TEST(SdlInput, KeysWheelAndQuit) {
    SdlInputTranslator::Context ctx;
    InputEvent out;
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    // Two SDL keys may share one engine key: Android's Back button arrives as SDLK_AC_BACK and
    // counts as Escape.
    struct {
        SDL_Keycode sym;
        Key key;
    } keys[] = {{SDLK_SPACE, Key::Space},    {SDLK_f, Key::F},
                {SDLK_ESCAPE, Key::Escape},  {SDLK_AC_BACK, Key::Escape},
                {SDLK_LEFT, Key::LeftArrow}, {SDLK_DOWN, Key::DownArrow},
                {SDLK_7, Key::Alpha7}};
    for (auto& c : keys) {
        k.key.keysym.sym = c.sym;
        ASSERT_TRUE(SdlInputTranslator::Translate(k, ctx, out)) << c.sym;
        EXPECT_EQ(out.key, c.key);
    }
    // k still holds the last key of the table, which was accepted a moment ago, so the repeat flag
    // alone causes the refusal.
    k.key.repeat = 1;
    EXPECT_FALSE(SdlInputTranslator::Translate(k, ctx, out)) << "key repeats are not presses";

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    // The whole and the precise amount agree, so the result does not depend on which one is read.
    w.wheel.y = 1;
    w.wheel.preciseY = 1.f;
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ASSERT_TRUE(SdlInputTranslator::Translate(w, ctx, out));
    EXPECT_EQ(out.wheel, (Vec2{0, -1})) << "natural scrolling is turned back";

    SDL_Event q{};
    q.type = SDL_QUIT;
    ASSERT_TRUE(SdlInputTranslator::Translate(q, ctx, out));
    EXPECT_EQ(out.type, InputEvent::Type::Quit);
}

TEST(SdlInput, TheLiveLoopReadsSdlEventsOntoTheCanvas) {
    EngineConfig config;
    // A real window is wanted here; where none can be had, the test skips instead of failing.
    config.headless = false;
    Engine e(config);
    RenderSystem* rs = RenderSystem::Current();
    if (!rs || !rs->backend() || !rs->backend()->window()) GTEST_SKIP() << "no window on this machine";
    SDL_Window* win = rs->backend()->window();
    SDL_SetWindowSize(win, 1920, 1440);  // 4:3: the canvas sits between bars 180 pixels high
    // A frame runs between the resize and the events, so they meet the new window size.
    e.Frame(1.f / 60);

    SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 960, 720, 0);
    // SDL events name the window they belong to; the helpers leave that unset.
    down.button.windowID = SDL_GetWindowID(win);
    SDL_PushEvent(&down);
    SDL_Event finger = FingerEvent(SDL_FINGERDOWN, 9, 0.5f, 0.25f);
    finger.tfinger.windowID = SDL_GetWindowID(win);
    SDL_PushEvent(&finger);
    e.Frame(1.f / 60);

    EXPECT_TRUE(Input::mousePresent());
    // The finger came last, so the primary pointer now follows it; the mouse stays where it was.
    EXPECT_NEAR(Input::state()->mousePosition().x, 640, 1.f);
    // The click was at (960, 720), the middle of the window and so of the canvas.
    EXPECT_NEAR(Input::state()->mousePosition().y, 360, 1.f);
    EXPECT_NEAR(Input::mousePosition().y, 600, 1.f);
    ASSERT_EQ(Input::touchCount(), 1);
    // A quarter down the window is 180 pixels into the 1080-pixel canvas: a sixth of its height.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 640, 1.f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 600, 1.f);
}
