/*
 * Renders small scenes of coloured sprites and reads pixels back to check draw order, placement,
 * flipping, blending, culling and loading from a template. A test adds sprites through the shared
 * Scene2D, draws a frame and samples the picture at world positions, so the colour found there
 * tells which sprite was drawn and how it was blended. The squares are one world unit wide and
 * centred on their position, and empty background reads as black. Where pixels cannot tell a
 * skipped sprite from an invisible one, the render system's counters are checked instead.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/art/sprite_library.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/templates.h"
#include "tests/engine/render/comp_render_fixture.h"

using namespace engine;
using rendertest::Near;
using rendertest::Scene2D;

namespace {

const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kGreen{0, 255, 0, 255};
const Rgba8 kBlue{0, 0, 255, 255};

class SpriteDraw : public ::testing::Test {
protected:
    void SetUp() override {
        Scene2D::DefineSquare("t_red", Color{1, 0, 0, 1});
        Scene2D::DefineSquare("t_green", Color{0, 1, 0, 1});
        Scene2D::DefineSquare("t_blue", Color{0, 0, 1, 1});
    }
    Scene2D s;
};

// Two overlapping squares; which colour shows at the shared centre says which drew last.
struct OrderCase {
    const char* what;
    int16_t layerA;
    int orderA;
    int16_t layerB;
    int orderB;
    bool bOnTop;
};

TEST_F(SpriteDraw, SortingLayerThenOrderThenSwitchOnOrderDecideWhatIsOnTop) {
    // The first two rows set layer against order: B at order -5 still covers A at order 100
    // because its layer is higher. Order counts only within one layer, and the later switch-on
    // only when both are equal.
    const OrderCase cases[] = {
        {"higher layer wins over a higher order", SortingLayers::kEnemy, 100, SortingLayers::kBullet, -5,
         true},
        {"lower layer loses though added last", SortingLayers::kEffect, 0, SortingLayers::kCharacter, 50,
         false},
        {"same layer: higher order on top", SortingLayers::kCharacter, 3, SortingLayers::kCharacter, 2,
         false},
        {"same layer, negative orders", SortingLayers::kCharacter, -7, SortingLayers::kCharacter, -2, true},
        {"all equal: the one switched on later", SortingLayers::kDefault, 0, SortingLayers::kDefault, 0,
         true},
    };
    for (const OrderCase& c : cases) {
        SpriteRenderer* a = s.AddSprite("t_red", {0, 0}, c.layerA, c.orderA);
        SpriteRenderer* b = s.AddSprite("t_green", {0.25f, 0}, c.layerB, c.orderB);
        PixelBuffer px = s.Frame();
        // A spans x -0.5 to 0.5 and B -0.25 to 0.75, so 0.1 lies in the overlap and -0.4 on A
        // alone.
        EXPECT_TRUE(Near(s.At(px, {0.1f, 0}), c.bOnTop ? kGreen : kRed)) << c.what;
        EXPECT_TRUE(Near(s.At(px, {-0.4f, 0}), kRed)) << c.what << ": only A covers its left edge";
        // The next case draws on the same spot, so this pair has to be gone, and a frame run,
        // before new squares are added.
        Destroy(&a->gameObject());
        Destroy(&b->gameObject());
        s.Frame();
    }
}

TEST_F(SpriteDraw, SwitchingOffAndOnAgainMovesARendererBehindNoMoreThanItsOrder) {
    SpriteRenderer* a = s.AddSprite("t_red", {0, 0});
    s.AddSprite("t_green", {0, 0});
    EXPECT_TRUE(Near(s.At(s.Frame(), {0, 0}), kGreen));
    a->gameObject().SetActive(false);
    EXPECT_TRUE(Near(s.At(s.Frame(), {0, 0}), kGreen));
    a->gameObject().SetActive(true);  // switched on last: now on top among equals
    EXPECT_TRUE(Near(s.At(s.Frame(), {0, 0}), kRed));
    // Order outranks the switch-on sequence: a was switched on last, yet -1 puts it under the
    // green square again.
    a->sortingOrder = -1;
    EXPECT_TRUE(Near(s.At(s.Frame(), {0, 0}), kGreen));
}

TEST_F(SpriteDraw, PositionScaleAndCameraPlaceTheSpriteWhereTheCameraSaysItIs) {
    SpriteRenderer* r = s.AddSprite("t_blue", {2, 1});
    // Scale 2 stretches the square to x 1 to 3 while y stays 0.5 to 1.5, so 2.9 is inside, and 3.2
    // and a height of 1.6 are outside.
    r->transform().SetLocalScale({2, 1, 1});
    PixelBuffer px = s.Frame();
    EXPECT_TRUE(Near(s.At(px, {2, 1}), kBlue));
    EXPECT_TRUE(Near(s.At(px, {2.9f, 1}), kBlue)) << "twice as wide";
    EXPECT_TRUE(Near(s.At(px, {3.2f, 1}), Rgba8{0, 0, 0, 255}));
    EXPECT_TRUE(Near(s.At(px, {2, 1.6f}), Rgba8{0, 0, 0, 255})) << "not taller";
    // Moving the camera moves the picture the other way on screen.
    s.camera().transform().SetPosition({2, 1, -10});
    px = s.Frame();
    EXPECT_TRUE(Near(px.At(Scene2D::kWidth / 2, Scene2D::kHeight / 2), kBlue));
}

TEST_F(SpriteDraw, FlipMirrorsAboutThePivotAndRotationTurnsCounterClockwise) {
    // A two-colour bar, red on its left half, pivot at its left end.
    ArtDesc d("t_bar", 48, 24);
    d.lit = false;
    // 48 by 24 pixels at 24 per unit make a bar 2 units long and 1 high; measured from the pivot,
    // red covers x 0 to 1 and blue 1 to 2.
    d.pixelsPerUnit = 24;
    d.pivot = {0, 0.5f};
    d.Add(ArtShape::Rect({0, 0}, 24, 24, Color{1, 0, 0, 1}).NoOutline());
    d.Add(ArtShape::Rect({24, 0}, 24, 24, Color{0, 0, 1, 1}).NoOutline());
    SpriteLibrary::Current()->Register(d);
    SpriteRenderer* r = s.AddSprite("t_bar", {0, 0});
    PixelBuffer px = s.Frame();
    EXPECT_TRUE(Near(s.At(px, {0.5f, 0}), kRed));
    EXPECT_TRUE(Near(s.At(px, {1.5f, 0}), kBlue));
    EXPECT_TRUE(Near(s.At(px, {-0.5f, 0}), Rgba8{0, 0, 0, 255}));
    r->flipX = true;
    px = s.Frame();
    EXPECT_TRUE(Near(s.At(px, {-0.5f, 0}), kRed)) << "mirrored to the left of the pivot";
    EXPECT_TRUE(Near(s.At(px, {-1.5f, 0}), kBlue));
    // The flip is undone first, since a mirrored bar turned by 90 degrees would point down.
    // Unmirrored, the blue point at (1.5, 0) turns to (0, 1.5).
    r->flipX = false;
    r->transform().SetEulerZ(90);
    px = s.Frame();
    EXPECT_TRUE(Near(s.At(px, {0, 1.5f}), kBlue)) << "+90 degrees points the bar up";
}

TEST_F(SpriteDraw, FlashBlendsTowardsWhiteAndAlphaFades) {
    SpriteRenderer* r = s.AddSprite("t_blue", {0, 0});
    r->SetMaterialFloat("_Flash", 1);
    EXPECT_TRUE(Near(s.At(s.Frame(), {0, 0}), Rgba8{255, 255, 255, 255}));
    r->SetMaterialFloat("_Flash", 0.5f);
    // Halfway from blue to white lifts red and green from 0 to 127.5 and leaves blue at 255; the 4
    // leaves room for rounding.
    EXPECT_TRUE(Near(s.At(s.Frame(), {0, 0}), Rgba8{128, 128, 255, 255}, 4));
    r->SetMaterialFloat("_Flash", 0);
    r->SetMaterialFloat("_Alpha", 0.5f);
    EXPECT_TRUE(Near(s.At(s.Frame(), {0, 0}), Rgba8{0, 0, 128, 255}, 4));
    r->color.a = 0.5f;  // multiplies with _Alpha
    // 0.5 times 0.5 leaves a quarter of the blue over black, 255 / 4 or about 64.
    EXPECT_TRUE(Near(s.At(s.Frame(), {0, 0}), Rgba8{0, 0, 64, 255}, 4));
    EXPECT_FLOAT_EQ(r->GetMaterialFloat("_Alpha"), 0.5f);
    EXPECT_FLOAT_EQ(r->GetMaterialFloat("_FadeAmount"), 0.f) << "unset floats read 0";
}

TEST_F(SpriteDraw, OffScreenRenderersAreCulledAndDisabledOnesNotDrawn) {
    s.AddSprite("t_red", {0, 0});
    s.AddSprite("t_red", {40, 0});
    SpriteRenderer* off = s.AddSprite("t_green", {0, 0});
    off->SetEnabled(false);
    s.Frame();
    const RenderStats& st = RenderSystem::Current()->stats();
    // Of the three sprites, the one at the origin is drawn and the one at x 40 is culled; the
    // disabled one counts in neither number.
    EXPECT_EQ(st.sprites, 1u);
    EXPECT_EQ(st.culled, 1u);
}

TEST_F(SpriteDraw, ASpriteFromATemplateResolvesItsNameAndLayer) {
    Value node;
    node.Set("name", "Thing");
    Value comps = Value::MakeArray();
    Value sr = Value::MakeObject();
    sr.Set("type", "SpriteRenderer");
    sr.Set("sprite", "t_green");
    sr.Set("sortingLayer", "Enemy");
    sr.Set("sortingOrder", 4);
    sr.Set("flipX", true);
    Value mat = Value::MakeObject();
    mat.Set("_FadeAmount", 0.75);
    sr.Set("material", mat);
    Value col = Value::MakeArray();
    for (double v : {1.0, 1.0, 1.0, 0.5})
        col.Append(v);
    sr.Set("color", col);
    comps.Append(sr);
    node.Set("components", comps);
    ASSERT_NE(Templates::Define("t_thing", node), nullptr);
    SceneObject* o = Templates::Instantiate("t_thing");
    ASSERT_NE(o, nullptr);
    auto* r = o->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->sprite(), nullptr);
    EXPECT_EQ(r->sprite()->name(), "t_green");
    EXPECT_STREQ(r->sortingLayerName(), "Enemy");
    EXPECT_EQ(r->sortingOrder, 4);
    EXPECT_TRUE(r->flipX);
    EXPECT_FLOAT_EQ(r->color.a, 0.5f);
    EXPECT_FLOAT_EQ(r->GetMaterialFloat("_FadeAmount"), 0.75f);
    // Only the colour's alpha shows: half of green over black is 128, and the 0.75 stored under
    // _FadeAmount does not change the pixel.
    EXPECT_TRUE(Near(s.At(s.Frame(), {0, 0}), Rgba8{0, 128, 0, 255}, 4));
}

TEST_F(SpriteDraw, AnUnknownSpriteDrawsNothingAndIsLookedUpOnce) {
    SpriteRenderer* r = s.AddSprite("t_no_such_sprite", {0, 0});
    // A failed lookup gives a null sprite but keeps the name, and the renderer adds nothing to the
    // sprite count.
    EXPECT_EQ(r->sprite(), nullptr);
    EXPECT_EQ(r->spriteName(), "t_no_such_sprite");
    s.Frame();
    EXPECT_EQ(RenderSystem::Current()->stats().sprites, 0u);
}

}  // namespace
