/*
 * Checks how anchors, pivots and sizes turn into screen rectangles, and how these hold up when the
 * screen, the window or the transform changes. Screenful builds four typical elements on the
 * fixture's canvas, and Step runs the layout that fills in their screenRect. Screen::SetSize
 * changes the size that the canvas lays out for, while the window size in the fixture's SDL
 * context affects just the mapping of mouse positions. The later tests follow the link between
 * RectTransform and the object's transform in both directions.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/input/sdl_input_translator.h"
#include "engine/render/render_canvas.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// A typical screen: a stretched top bar, a card pinned to the bottom-left corner, a centred
// dialog and a button in the dialog's top-right corner.
struct Screenful {
    RectTransform *bar, *card, *dialog, *close;
    explicit Screenful(UiFixture& f) {
        // Returns the transform with its default anchors and pivot. The dialog sets nothing but
        // its size and relies on these defaults to be centred.
        auto make = [&](const char* name, SceneObject* parent) {
            SceneObject* o = CreateObject(name, &parent->transform());
            o->AddComponent<Image>();
            return o->AddComponent<RectTransform>();
        };
        bar = make("Bar", f.canvasObject);
        // Anchored across the full width, so sizeDelta.x is added to the parent's width: 1280 - 40
        // = 1240. With the pivot at the top, the upper edge is 10 below the screen's, at 710, and
        // the bar starts at y 630.
        bar->anchorMin = {0, 1};
        bar->anchorMax = {1, 1};
        bar->pivot = {0.5f, 1};
        bar->sizeDelta = {-40, 80};
        bar->anchoredPosition = {0, -10};
        card = make("Card", f.canvasObject);
        card->anchorMin = card->anchorMax = {0, 0};
        card->pivot = {0, 0};
        card->sizeDelta = {100, 140};
        card->anchoredPosition = {20, 20};
        dialog = make("Dialog", f.canvasObject);
        dialog->sizeDelta = {600, 400};
        close = make("Close", &dialog->gameObject());
        // Measured from the dialog's upper right corner at (940, 560): 10 inwards puts the
        // button's own corner at (930, 550), and its 60 pixels make it start at (870, 490).
        close->anchorMin = close->anchorMax = {1, 1};
        close->pivot = {1, 1};
        close->sizeDelta = {60, 60};
        close->anchoredPosition = {-10, -10};
    }
};

// A screen rectangle as fractions of the screen.
UiRect Relative(const RectTransform* rt) {
    UiRect r = rt->screenRect();
    // Uses the screen size at the time of the call, so call it before the size changes again after
    // a layout.
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

// Compares fractions of the screen, where 1e-4 is about an eighth of a pixel at a width of 1280.
void ExpectNear(const UiRect& a, const UiRect& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.width, b.width, 1e-4) << what;
    EXPECT_NEAR(a.height, b.height, 1e-4) << what;
}

}  // namespace

TEST(RectTransformLayout, RelativeRectsAreTheSameAtEverySixteenByNineSize) {
    // Lives outside both blocks, so the fractions outlast the first fixture and can be compared
    // with the second.
    UiRect at720[4];
    {
        UiFixture f;
        Screenful s(f);
        f.Step(1);
        EXPECT_EQ(s.bar->screenRect(), (UiRect{20, 630, 1240, 80}));
        EXPECT_EQ(s.card->screenRect(), (UiRect{20, 20, 100, 140}));
        EXPECT_EQ(s.dialog->screenRect(), (UiRect{340, 160, 600, 400}));
        EXPECT_EQ(s.close->screenRect(), (UiRect{870, 490, 60, 60}));
        const RectTransform* all[4] = {s.bar, s.card, s.dialog, s.close};
        for (int i = 0; i < 4; ++i)
            at720[i] = Relative(all[i]);
    }
    {
        UiFixture f;
        Screenful s(f);
        Screen::SetSize(1920, 1080);  // the window grew: the canvas follows at the next layout
        f.Step(1);
        EXPECT_FLOAT_EQ(f.canvas->ComputeScale(1920, 1080), 1.5f);
        const RectTransform* all[4] = {s.bar, s.card, s.dialog, s.close};
        const char* names[4] = {"bar", "card", "dialog", "close"};
        for (int i = 0; i < 4; ++i)
            ExpectNear(Relative(all[i]), at720[i], names[i]);
        EXPECT_EQ(s.card->screenRect(), (UiRect{30, 30, 150, 210}));
        // The screen size is shared by the whole program, so it is put back for the tests that run
        // after this one.
        Screen::SetSize(1280, 720);
    }
}

TEST(RectTransformLayout, AFourByThreeWindowLetterboxesTheSameLayout) {
    UiFixture f;
    Screenful s(f);
    int clicks = 0;
    auto* b = s.close->gameObject().AddComponent<Button>();
    b->onClick.AddListener([&] { ++clicks; });
    f.Step(1);
    UiRect before = s.close->screenRect();
    // The player's window is 1024 x 768: the canvas is unchanged, shown at 0.8 between bars.
    f.feed.sdlContext().windowWidth = 1024;
    f.feed.sdlContext().windowHeight = 768;
    Vec2 centre = before.center();
    Vec2 window = RenderCanvas::ScreenToWindow(centre, 1024, 768);
    // The scale is the smaller of 1024/1280 and 768/720, which is 0.8. The picture is then 576
    // high, leaving 192 for two bars of 96. Window y counts from the top, hence 720 - y.
    EXPECT_NEAR(window.y, 96 + (720 - centre.y) * 0.8f, 1e-3);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // SDL mouse positions are whole pixels; rounding shifts the point by half a pixel at most, far
    // less than the size of the button.
    down.button.x = static_cast<int>(std::lround(window.x));
    down.button.y = static_cast<int>(std::lround(window.y));
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    f.feed.Sdl(down);
    f.feed.Sdl(up, 1);
    f.Step(3);
    EXPECT_EQ(clicks, 1) << "a click in the letter-boxed window lands on the same widget";
    EXPECT_EQ(s.close->screenRect(), before);
}

// The blend is geometric, not a plain average: 640 x 720 has the ratios 0.5 and 1, and half of
// each gives the square root of 0.5, about 0.71, where an average would give 0.75. A match of 0
// takes the width's ratio alone, a match of 1 the height's.
TEST(RectTransformLayout, TheCanvasScaleBlendsWidthAndHeight) {
    UiFixture f;
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {{1280, 720, 0.5f, 1.f},
                 {2560, 1440, 0.5f, 2.f},
                 {1024, 768, 0.f, 0.8f},
                 {1024, 768, 1.f, 768 / 720.f},
                 {640, 720, 0.5f, std::sqrt(0.5f)}};
    for (auto& c : cases) {
        f.canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(f.canvas->ComputeScale(c.w, c.h), c.scale, 1e-4)
            << c.w << "x" << c.h << " match " << c.match;
    }
    // In this mode the screen size plays no part and scaleFactor is the result.
    f.canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    f.canvas->scaleFactor = 2;
    EXPECT_FLOAT_EQ(f.canvas->ComputeScale(1920, 1080), 2.f);
}

TEST(RectTransformLayout, MovingTheTransformIsReadBackIntoTheAnchoredPosition) {
    UiFixture f;
    SceneObject* slot = f.Element("Slot", {500, 100, 100, 140});
    SceneObject* card = f.Element("Card", {20, 20, 100, 140});
    auto* rt = card->GetComponent<RectTransform>();
    f.Step(1);
    // What a card flying into a slot does: world positions, then a new parent at local zero.
    card->transform().SetPosition({300, 200, 0});
    // Read before the next frame, so the getter itself has to notice that the transform was moved.
    EXPECT_EQ(rt->GetAnchoredPosition(), (Vec2{300, 200}));
    f.Step(1);
    EXPECT_EQ(rt->screenRect().min(), (Vec2{300, 200})) << "the layout keeps the moved place";
    card->transform().SetParent(&slot->transform());
    card->transform().SetLocalPosition({0, 0, 0});
    f.Step(1);
    EXPECT_EQ(rt->screenRect().min(), (Vec2{500, 100})) << "pivot on the slot's pivot";
    // The setter moves the transform at once, so no frame is needed before the check. A write to
    // the field, as below, reaches the transform with the next layout, hence the Step there.
    rt->SetAnchoredPosition({10, 0});
    EXPECT_EQ(card->transform().position().xy(), (Vec2{510, 100})) << "the transform follows at once";
    rt->anchoredPosition = {20, 0};  // written straight into the field
    f.Step(1);
    EXPECT_EQ(card->transform().position().xy(), (Vec2{520, 100}));
}

// The picture of 100 x 50 is doubled along its own x axis and then turned upright, so on screen it
// is 50 wide and 200 high around (640, 360). A point 90 above the centre is inside, one 90 to the
// right is not; without the turn it would be the other way round.
TEST(RectTransformLayout, ScaleAndRotationOfTheTransformApplyToHitsAndCorners) {
    UiFixture f;
    SceneObject* o = f.Element("Pic", {0, 0, 100, 50});
    auto* rt = o->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {};
    o->transform().SetLocalEulerZ(90);
    o->transform().SetLocalScale({2, 1, 1});
    f.Step(1);
    EXPECT_TRUE(rt->ContainsScreenPoint({640, 720 / 2.f + 90}));
    EXPECT_FALSE(rt->ContainsScreenPoint({640 + 90, 360}));
    std::vector<RaycastResult> hits;
    // Asks about the same two points through the event system, which has to agree with
    // ContainsScreenPoint.
    f.events().RaycastAll({640, 450}, hits);
    ASSERT_EQ(hits.size(), 1u);
    f.events().RaycastAll({730, 360}, hits);
    EXPECT_TRUE(hits.empty());
}
