/*
 * Draws interface elements through the render system and reads the picture back to check covering,
 * radial fills, masks, text repaints and sprite swaps. A test builds elements in the Drawn
 * fixture, calls Frame to step once and fetch the pixels, then samples them at screen points.
 * Light intensity is global, so the test that lowers it restores it. One test hands the UI system
 * a recording painter instead, to see that no draw pieces are produced at all.
 */
#include <gtest/gtest.h>

#include "engine/render/art/art_desc.h"
#include "engine/render/art/sprite_library.h"
#include "engine/render/backend/pixel_buffer.h"
#include "engine/render/light2d.h"
#include "engine/render/render_system.h"
#include "engine/render/text/font_library.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

struct Drawn : UiFixture {
    Drawn() { RenderSystem::Current()->SetDrawingEnabled(true); }
    Image* Box(const char* name, UiRect r, Color c, SceneObject* parent = nullptr) {
        Image* img = Element(name, r, parent)->GetComponent<Image>();
        img->color = c;
        return img;
    }
    PixelBuffer Frame() {
        // The step comes first, so changes made since the last frame are in the picture.
        Step(1);
        PixelBuffer px;
        EXPECT_TRUE(RenderSystem::Current()->ReadFrame(px));
        return px;
    }
    // Screen points have y up; the picture's rows run down.
    static Rgba8 At(const PixelBuffer& px, float x, float y) {
        // The picture has 720 rows: y 0 is row 719, and y 150 is row 569.
        return px.At(static_cast<int>(x), 719 - static_cast<int>(y));
    }
};

}  // namespace

TEST(InterfaceDrawing, DrawsAboveTheWorldAndIsNotDarkenedByTheLight) {
    Drawn d;
    Light2D::SetGlobalIntensity(0.05f);  // night
    d.Box("Panel", {100, 100, 200, 100}, {1, 0, 0, 1});
    PixelBuffer px = d.Frame();
    // A light of 0.05 would turn 255 into about 13 if it reached the interface.
    EXPECT_EQ(Drawn::At(px, 150, 150), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(Drawn::At(px, 50, 50).r, 0);
    Light2D::SetGlobalIntensity(1);
}

TEST(InterfaceDrawing, CanvasOrderThenHierarchyOrderDecidesWhatCovers) {
    Drawn d;
    // Top gets its box before the others are created, so it is the canvas order of 2 that puts
    // TopBox over Under.
    SceneObject* top = d.NewCanvas("Top", 2);
    d.Box("TopBox", {100, 100, 100, 100}, {0, 0, 1, 1}, top);
    d.Box("Under", {100, 100, 100, 100}, {1, 0, 0, 1});
    d.Box("Over", {150, 150, 100, 100}, {0, 1, 0, 1});
    PixelBuffer px = d.Frame();
    EXPECT_EQ(Drawn::At(px, 120, 120), (Rgba8{0, 0, 255, 255})) << "the higher canvas covers";
    EXPECT_EQ(Drawn::At(px, 220, 220), (Rgba8{0, 255, 0, 255})) << "the later sibling covers";
}

TEST(InterfaceDrawing, ARadialFillShowsOnlyItsSweep) {
    Drawn d;
    // The centre is (500, 300), and the probes sit 60 to either side of it on both axes, one in
    // each quadrant.
    Image* veil = d.Box("Veil", {400, 200, 200, 200}, {1, 1, 1, 1});
    veil->imageType = Image::Type::Filled;
    veil->fillMethod = FillMethod::Radial360;
    veil->fillOrigin = 2;  // top
    veil->fillClockwise = true;
    veil->SetFillAmount(0.25f);
    PixelBuffer px = d.Frame();
    EXPECT_EQ(Drawn::At(px, 560, 360).r, 255) << "top-right quadrant";
    EXPECT_EQ(Drawn::At(px, 440, 360).r, 0) << "top-left";
    EXPECT_EQ(Drawn::At(px, 560, 240).r, 0) << "bottom-right";
    veil->SetFillAmount(0.75f);
    px = d.Frame();
    EXPECT_EQ(Drawn::At(px, 560, 240).r, 255);
    EXPECT_EQ(Drawn::At(px, 440, 240).r, 255);
    EXPECT_EQ(Drawn::At(px, 440, 360).r, 0) << "the last quarter is still open";

    struct Case {
        int origin;
        bool clockwise;
        float x, y;
    } cases[] = {{0, true, 440, 240}, {1, true, 560, 240}, {3, false, 440, 240}, {2, false, 440, 360}};
    // The expected quadrants fix the origins as 0 bottom, 1 right, 2 top and 3 left: clockwise
    // from the bottom, for example, the first quarter swept is the bottom-left.
    veil->SetFillAmount(0.25f);
    for (auto& c : cases) {
        veil->fillOrigin = c.origin;
        veil->fillClockwise = c.clockwise;
        px = d.Frame();
        EXPECT_EQ(Drawn::At(px, c.x, c.y).r, 255)
            << "origin " << c.origin << (c.clockwise ? " clockwise" : "");
    }
}

TEST(InterfaceDrawing, AMaskCutsItsChildrenToItsRectangle) {
    Drawn d;
    // Transparent, so that View itself leaves no colour at the probed points.
    Image* view = d.Box("View", {100, 100, 200, 200}, {0, 0, 0, 0});
    view->gameObject().AddComponent<RectMask>();
    // Placed relative to View, Content covers x 0 to 600 on screen; x 50 and 350 lie on it but
    // outside View's 100 to 300.
    d.Box("Content", {-100, 0, 600, 100}, {1, 1, 0, 1}, &view->gameObject());
    PixelBuffer px = d.Frame();
    EXPECT_EQ(Drawn::At(px, 150, 150).r, 255);
    EXPECT_EQ(Drawn::At(px, 50, 150).r, 0) << "left of the view";
    EXPECT_EQ(Drawn::At(px, 350, 150).r, 0) << "right of the view";
    std::vector<RaycastResult> hits;
    d.events().RaycastAll({350, 150}, hits);
    EXPECT_TRUE(hits.empty()) << "what the mask hides cannot be clicked either";
}

TEST(InterfaceDrawing, TextIsPaintedOnceUntilItChanges) {
    Drawn d;
    SceneObject* o = d.Element("Title", {100, 500, 400, 80}, nullptr, false);
    auto* t = o->AddComponent<Text>();
    t->fontSize = 40;
    t->alignment = TextAnchor::MiddleCenter;
    t->SetText("开始游戏");
    // Kept for the ink count at the end, which needs the title as it was before the number
    // replaced it.
    PixelBuffer px = d.Frame();
    int painted = t->label().renderCount();
    EXPECT_EQ(painted, 1);
    d.Step(5);
    t->SetText("开始游戏");
    t->color = {1, 1, 1, 0.5f};  // a fade is no reason to paint again
    d.Step(5);
    EXPECT_EQ(t->label().renderCount(), 1);
    t->SetNumber(250);
    d.Step(1);
    EXPECT_EQ(t->label().renderCount(), 2);
    EXPECT_EQ(t->text, "250");
    // Only the ink depends on a font; the repaint counts are checked either way.
    if (FontLibrary::Shared().available()) {
        int lit = 0;
        for (int y = 500; y < 580; ++y)
            for (int x = 100; x < 500; ++x)
                lit += Drawn::At(px, static_cast<float>(x), static_cast<float>(y)).r > 128;
        EXPECT_GT(lit, 200) << "the Chinese title left ink";
    }
}

TEST(InterfaceDrawing, HiddenAndDisabledElementsDrawNothing) {
    Drawn d;
    Image* a = d.Box("A", {100, 100, 100, 100}, {1, 0, 0, 1});
    Image* b = d.Box("B", {300, 100, 100, 100}, {1, 0, 0, 1});
    // One is hidden through its object, the other through its component.
    a->gameObject().SetActive(false);
    b->SetEnabled(false);
    // Recorded pieces would reveal an element that is drawn but invisible, which pixels could not.
    uitest::RecordingPainter p;
    d.Step(1);
    UiSystem::current()->Draw(p);
    EXPECT_TRUE(p.pieces.empty());
}

namespace {
void RegisterSquare(const char* name, Color c) {
    ArtDesc d(name, 32, 32);
    d.lit = false;
    // Without light or outline the square keeps one flat colour, so sprites can be told apart by
    // channel.
    d.outlineWidth = 0;
    ArtShape s = ArtShape::Rect({0, 0}, 32, 32, c);
    s.outline = ArtOutline::None;
    d.Add(s);
    SpriteLibrary::Current()->Register(d);
}
}  // namespace

TEST(InterfaceDrawing, ImagesShowTheirSpriteAndButtonsCanSwapIt) {
    Drawn d;
    ASSERT_NE(SpriteLibrary::Current(), nullptr);
    RegisterSquare("uitest_blue", {0, 0, 1, 1});
    RegisterSquare("uitest_red", {1, 0, 0, 1});
    // A white tint leaves the sprite's own colours unchanged.
    Image* img = d.Box("Card", {100, 100, 128, 128}, Color::White());
    img->SetSprite("uitest_blue");
    auto* b = img->gameObject().AddComponent<Button>();
    b->transition = Selectable::Transition::SpriteSwap;
    b->pressedSprite = "uitest_red";
    PixelBuffer px = d.Frame();
    Rgba8 c = Drawn::At(px, 164, 164);
    EXPECT_GT(c.b, 200);
    EXPECT_LT(c.r, 40);
    // (164, 164) is the middle of the 128 wide box at 100; the touch is handled by the step inside
    // Frame.
    d.feed.TouchDown(0, {164, 164});
    px = d.Frame();
    c = Drawn::At(px, 164, 164);
    EXPECT_GT(c.r, 200) << "the pressed sprite shows while held";
    EXPECT_LT(c.b, 40);
    d.feed.TouchUp(0, {164, 164});
    d.Step(1);
    px = d.Frame();
    EXPECT_GT(Drawn::At(px, 164, 164).b, 200);

    img->sprite = "no_such_sprite";  // a name written straight into the field is noticed
    px = d.Frame();
    EXPECT_EQ(Drawn::At(px, 164, 164).b, 0) << "an unknown sprite draws nothing";
}
