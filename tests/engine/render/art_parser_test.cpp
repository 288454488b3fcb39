/*
 * Checks the path from JSON art text to finished sprites in three stages: colour strings, document
 * parsing with inheritance between sprites, and the library that rasterises, caches and uploads
 * the result. Documents go in through AddDocument, which refuses what it cannot take, and Build
 * then resolves bases and reports problems per sprite. The library tests drive the same text, or
 * descriptions made in code, through Get, GetHandle and the Ensure calls. They pin down which
 * objects must keep their address when the backend changes and which are made again.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/art/art_parser.h"
#include "engine/render/art/art_rasterizer.h"
#include "engine/render/art/sprite_library.h"
#include "engine/render/backend/render_backend.h"
#include "engine/resources/json.h"

namespace engine {
namespace {

// A parse failure is recorded with EXPECT, which does not stop the test, so the caller carries on
// with whatever the value holds. A typo in a test's JSON therefore shows up here first, with the
// parser's message, before later checks fail.
Value Json(std::string_view text) {
    Value v;
    std::string error;
    EXPECT_TRUE(ParseJson(text, v, error)) << error;
    return v;
}

// Modifiers follow the colour after a colon and take a percentage. With leaf at green 0.5, d50
// halves it to 0.25, l50 moves each channel half way to white (0 to 0.5, 0.5 to 0.75), and a25
// gives alpha 0.25. They chain from left to right, as the last row shows.
TEST(ArtColor, ParsesHexPaletteModifiersAndArrays) {
    ArtPalette pal{{"leaf", {0.f, 0.5f, 0.f, 1.f}}};
    struct Case {
        const char* text;
        Color expect;
    } cases[] = {
        {"#f00", {1, 0, 0, 1}},
        {"#ff000080", {1, 0, 0, 128 / 255.f}},
        {"#00ff0080", {0, 1, 0, 128 / 255.f}},
        {"#0f08", {0, 1, 0, 0x88 / 255.f}},
        {"leaf", {0, 0.5f, 0, 1}},
        {"leaf:d50", {0, 0.25f, 0, 1}},
        {"leaf:l50", {0.5f, 0.75f, 0.5f, 1}},
        {"leaf:a25", {0, 0.5f, 0, 0.25f}},
        {"#ffffff:d50:a50", {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    // The tolerance of 0.01 is wider than one 8-bit step (1/255 is about 0.004), so rounding in
    // the parser cannot fail a row.
    for (const Case& c : cases) {
        Color got;
        std::string error;
        // The string_view is spelled out because ParseColor also takes a JSON value, as the array
        // check below does.
        ASSERT_TRUE(ArtParser::ParseColor(std::string_view(c.text), pal, got, error))
            << c.text << ": " << error;
        EXPECT_NEAR(got.r, c.expect.r, 0.01f) << c.text;
        EXPECT_NEAR(got.g, c.expect.g, 0.01f) << c.text;
        EXPECT_NEAR(got.b, c.expect.b, 0.01f) << c.text;
        EXPECT_NEAR(got.a, c.expect.a, 0.01f) << c.text;
    }
    // Array channels run from 0 to 255, so the blue value 51 becomes 51 / 255 = 0.2.
    Color arr;
    std::string error;
    ASSERT_TRUE(ArtParser::ParseColor(Json("[255, 0, 51, 255]"), pal, arr, error));
    EXPECT_NEAR(arr.b, 0.2f, 0.01f);
    // Each string breaks one rule: digits that are not hex, five digits, a name the palette lacks,
    // an unknown modifier letter, a percentage above 100, an empty modifier, and a modifier with
    // no number. A refusal must also come with a message, since that is what the art's author gets
    // to see.
    for (const char* bad : {"#ggg", "#12345", "nope", "leaf:x5", "leaf:d200", "leaf:", "#ff0000:d"}) {
        Color c;
        std::string e;
        EXPECT_FALSE(ArtParser::ParseColor(std::string_view(bad), pal, c, e)) << bad;
        EXPECT_FALSE(e.empty()) << bad;
    }
    // 300 lies above the channel limit of 255, and a bare number is neither a colour string nor an
    // array.
    EXPECT_FALSE(ArtParser::ParseColor(Json("[300, 0, 0]"), pal, arr, error));
    EXPECT_FALSE(ArtParser::ParseColor(Json("12"), pal, arr, error));
}

// Shared by the parser and library tests, so changing a number here moves expectations in both.
// The hand sits inside the arm group, which lets the variant's override reach a nested shape, and
// the palette's dark entry is built from another entry.
const char* kDoc = R"({
  "palette": {"skin": "#88cc44", "dark": "skin:d50"},
  "sprites": [
    {"name": "Base", "size": [40, 30], "pivot": [0.5, 0.1], "ppu": 20,
     "shapes": [
       {"type": "rect", "id": "bg", "rect": [0, 0, 40, 30], "fill": "skin"},
       {"type": "group", "id": "arm", "c": [20, 15], "shapes": [
         {"type": "circle", "id": "hand", "c": [30, 15], "r": 4, "fill": "dark"}
       ]},
       {"type": "circle", "id": "eye", "c": [10, 10], "r": 3, "fill": "#fff"}
     ]},
    {"name": "Variant", "base": "Base",
     "remove": ["eye"],
     "override": {"hand": {"r": 6}, "arm": {"rotate": 45}},
     "addTo": {"arm": [{"type": "ring", "id": "bracelet", "c": [26, 15], "r": 3, "width": 1.5, "fill": "#000"}]},
     "under": [{"type": "ellipse", "id": "shadow", "c": [20, 28], "rx": 15, "ry": 3, "fill": "#0004"}],
     "add": [{"type": "star", "id": "sparkle", "c": [35, 5], "r": 4, "n": 4}]}
  ]
})";

// Inheritance has to work on a copy: the variant takes over size, pivot and shapes, applies its
// edits, and the base still reads as written afterwards.
TEST(ArtParser, VariantsStartFromTheirBaseAndChangeOnlyWhatTheySay) {
    ArtParser p;
    std::string error;
    ASSERT_TRUE(p.AddDocument(Json(kDoc), "doc", error)) << error;
    std::vector<ArtDesc> out;
    std::vector<std::string> errors;
    p.Build(out, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Stops here on a wrong count, because the two references below index straight into the list.
    // Results are expected in document order, Base before Variant.
    ASSERT_EQ(out.size(), 2u);
    ArtDesc& base = out[0];
    ArtDesc& var = out[1];
    EXPECT_EQ(var.name, "Variant");
    EXPECT_FLOAT_EQ(var.width, 40);
    EXPECT_FLOAT_EQ(var.pivot.y, 0.1f);
    EXPECT_FLOAT_EQ(var.pixelsPerUnit, 20);
    // Base has three top-level shapes. Removing the eye leaves two, then "under" puts the shadow
    // in front of the list and "add" puts the sparkle at its end, which makes four. The bracelet
    // goes inside the arm group and so is not counted. List order is paint order, so these
    // positions matter.
    ASSERT_EQ(var.shapes.size(), 4u);
    EXPECT_EQ(var.shapes[0].id, "shadow");
    EXPECT_EQ(var.shapes[1].id, "bg");
    EXPECT_EQ(var.shapes[2].id, "arm");
    EXPECT_EQ(var.shapes[3].id, "sparkle");
    EXPECT_EQ(var.FindShape("eye"), nullptr);
    // FindShape looks inside groups too: the hand is a child of the arm, not a top-level shape.
    EXPECT_FLOAT_EQ(var.FindShape("hand")->r, 6);
    EXPECT_FLOAT_EQ(var.FindShape("hand")->c.x, 30);  // untouched fields stay
    EXPECT_FLOAT_EQ(var.FindShape("arm")->rotate, 45);
    EXPECT_NE(var.FindShape("bracelet"), nullptr);
    // Green of the skin colour is 0xcc = 204, d50 halves it to 102, and 102 / 255 = 0.4.
    EXPECT_NEAR(var.FindShape("hand")->fill.color.g, 0.4f, 0.01f);  // palette entry naming another
    // The base is unchanged by its variant.
    EXPECT_FLOAT_EQ(base.FindShape("hand")->r, 4);
    EXPECT_NE(base.FindShape("eye"), nullptr);
    // Painting both shows that the resolved descriptions are usable and that the edits reach the
    // pixels, not just the fields.
    PixelBuffer a, b;
    ASSERT_TRUE(ArtRasterizer::Rasterize(base, a, error));
    ASSERT_TRUE(ArtRasterizer::Rasterize(var, b, error));
    EXPECT_GT(a.Difference(b), 0);
}

// One faulty sprite and a piece of the message it must cause. The fragment is kept short so that
// the wording around it may change.
struct BrokenCase {
    const char* what;
    const char* json;
    const char* fragment;  // expected in the problem report
};

// One bad sprite must cost only itself: it is left out of the output with a single message, while
// its healthy neighbour is still built.
TEST(ArtParser, BrokenSpritesAreReportedAndTheRestStillBuild) {
    const BrokenCase cases[] = {
        {"unknown type", R"({"name": "X", "shapes": [{"type": "blob"}]})", "unknown shape type"},
        {"missing type", R"({"name": "X", "shapes": [{"r": 3}]})", "needs a 'type'"},
        {"bad number", R"({"name": "X", "shapes": [{"type": "circle", "r": "big"}]})", "'r'"},
        {"unknown base", R"({"name": "X", "base": "Nobody"})", "unknown base"},
        {"own base", R"({"name": "X", "base": "X"})", "own base"},
        {"override unknown", R"({"name": "X", "base": "Ok", "override": {"zz": {"r": 1}}})",
         "unknown shape 'zz'"},
        {"remove unknown", R"({"name": "X", "base": "Ok", "remove": ["zz"]})", "unknown shape 'zz'"},
        {"bad colour", R"({"name": "X", "shapes": [{"type": "circle", "fill": "#xyz"}]})", "bad colour"},
        {"bad size", R"({"name": "X", "size": [0, 10]})", "positive"},
        {"bad slice", R"({"name": "X", "slice": [1, 2, -3, 4]})", "slice"},
        {"bad mood", R"({"name": "X", "shapes": [{"type": "eyes", "mood": "grumpy"}]})", "mood"},
        {"mark without kind", R"({"name": "X", "shapes": [{"type": "mark"}]})", "kind"},
    };
    // A fresh parser for each row is needed because most rows reuse the name X, and a parser
    // refuses a name it already holds.
    for (const BrokenCase& c : cases) {
        ArtParser p;
        std::string error;
        // The healthy sprite goes in first and doubles as the base that the override and remove
        // rows refer to.
        ASSERT_TRUE(p.AddDocument(
            Json(R"({"name": "Ok", "shapes": [{"type": "circle", "id": "c", "r": 3}]})"), "ok", error));
        // Adding succeeds even for the broken sprite: these faults are found by Build, once bases
        // can be looked up. Faults that make AddDocument itself fail are covered in the next test.
        ASSERT_TRUE(p.AddDocument(Json(c.json), "broken", error)) << c.what << ": " << error;
        std::vector<ArtDesc> out;
        std::vector<std::string> errors;
        p.Build(out, errors);
        // Exactly one message is wanted, so a fault must not be reported again by a later step.
        // The check also guards the index on the next line.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << c.what << ": " << errors[0];
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(out[0].name, "Ok");
    }
}

// These faults are refused on entry, before Build. The parser is shared across the calls on
// purpose, since the duplicate name can only be noticed if the earlier document is remembered.
TEST(ArtParser, RefusesDocumentsItCannotTake) {
    ArtParser p;
    std::string error;
    EXPECT_FALSE(p.AddDocument(Json("[1, 2]"), "a", error));
    EXPECT_FALSE(p.AddDocument(Json(R"({"sprites": [{"size": [2, 2]}]})"), "b", error));
    EXPECT_NE(error.find("name"), std::string::npos);
    ASSERT_TRUE(p.AddDocument(Json(R"({"name": "Twice"})"), "c", error));
    // Names must be unique across documents, not just within one: "c" and "d" are separate
    // sources.
    EXPECT_FALSE(p.AddDocument(Json(R"({"name": "Twice"})"), "d", error));
    EXPECT_NE(error.find("twice"), std::string::npos);
    // A bad palette colour fails the whole document here, whereas a bad colour in a shape is left
    // for Build to report against that sprite.
    EXPECT_FALSE(p.AddDocument(Json(R"({"palette": {"x": "#nothex"}})"), "e", error));
}

// Callers may hold on to the pointer from Get, so a second lookup must return the same object
// instead of painting again.
TEST(SpriteLibrary, RasterisesOnceAndKeepsTheSprite) {
    SpriteLibrary lib;
    ASSERT_TRUE(lib.LoadText(kDoc, "doc"));
    Sprite* a = lib.Get("Variant");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(lib.Get("Variant"), a);
    EXPECT_EQ(a->width(), 40);
    // 40 pixels at 20 pixels per unit, both inherited from Base, make 2 world units.
    EXPECT_FLOAT_EQ(a->worldSize().x, 2.f);
    EXPECT_FLOAT_EQ(a->pivot().y, 0.1f);
    EXPECT_EQ(a->texture(), nullptr);  // no backend: pixels only
    Handle<Sprite> h = lib.GetHandle("Base");
    EXPECT_TRUE(h);
    // The raw pointer from Get is not touched after this line. A handle is the form that can be
    // kept across Clear, since it can be tested.
    lib.Clear();
    EXPECT_FALSE(h);  // handles read empty once the library forgets its sprites
}

TEST(SpriteLibrary, UnknownOrBrokenSpritesGiveNullAndLogOnce) {
    SpriteLibrary lib;
    // Recent log lines are kept for the whole process, so lines from earlier tests are dropped
    // before counting.
    Log::ClearRecent();
    // Asked for twice, because a drawer may look up the same missing name each frame and must not
    // flood the log.
    EXPECT_EQ(lib.Get("Missing"), nullptr);
    EXPECT_EQ(lib.Get("Missing"), nullptr);
    int lines = 0;
    for (const std::string& l : Log::RecentLines())
        if (l.find("Missing") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(lib.LoadText("{not json", "bad.json"));
    EXPECT_FALSE(lib.errors().empty());
}

TEST(SpriteLibrary, CodeMadeArtAndTexturesForTheCurrentBackend) {
    BackendConfig c;
    auto backend = RenderBackend::Create(c);
    ASSERT_NE(backend, nullptr);
    SpriteLibrary lib(backend.get());
    ArtDesc d("Dot", 16, 16);
    d.Add(ArtShape::Circle({8, 8}, 6, {1, 0, 0, 1}));
    lib.Register(d);
    Sprite* s = lib.Get("Dot");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->texture(), nullptr);
    // A texture belongs to the backend that made it, and the owner is how the tests tell two
    // backends' textures apart.
    EXPECT_EQ(s->texture()->owner(), backend->sdl());
    // A new backend gets its own texture on the next lookup; the sprite object stays.
    auto second = RenderBackend::Create(c);
    lib.SetBackend(second.get());
    EXPECT_EQ(lib.Get("Dot"), s);
    EXPECT_EQ(s->texture()->owner(), second->sdl());
    // Registering again replaces the picture.
    d.shapes.clear();
    d.Add(ArtShape::Rect({0, 0}, 16, 16, {0, 0, 1, 1}));
    lib.Register(d);
    // The sprite is fetched again after registering. Nothing here relies on the earlier pointer
    // once its description has been replaced.
    Sprite* s2 = lib.Get("Dot");
    ASSERT_NE(s2, nullptr);
    // Pixel (1, 1) is about 9 px from the old circle's centre, beyond its radius of 6, so full
    // blue there can only come from the new rectangle.
    EXPECT_EQ(s2->pixels().At(1, 1).b, 255);
}

// The world drawer keeps handles and asks for textures per draw, across backend changes,
// while the library drops pixels once they are on the GPU.
TEST(SpriteLibrary, EnsureTextureRepaintsDroppedPixelsInPlace) {
    BackendConfig c;
    auto first = RenderBackend::Create(c);
    auto second = RenderBackend::Create(c);
    ASSERT_TRUE(first && second);
    SpriteLibrary lib(first.get());
    // Set before the first lookup, so that the pixels are dropped as soon as that lookup has
    // uploaded them.
    lib.SetKeepPixels(false);
    ArtDesc d("Dot", 16, 16);
    d.Add(ArtShape::Circle({8, 8}, 6, {1, 0, 0, 1}));
    lib.Register(d);
    Handle<Sprite> h = lib.GetHandle("Dot");
    ASSERT_TRUE(h);
    Sprite* s = h.Get();
    EXPECT_TRUE(s->pixels().empty());  // uploaded, CPU copy gone
    ASSERT_TRUE(lib.EnsureTexture(*s));
    const Texture* before = s->texture();
    EXPECT_TRUE(lib.EnsureTexture(*s));
    EXPECT_EQ(s->texture(), before);  // nothing made again while it is current

    // With the CPU copy gone there is nothing to upload to the new backend, so the library has to
    // paint the sprite again from its registered description. It must do so inside the same
    // object, or handles held elsewhere would go stale.
    lib.SetBackend(second.get());
    ASSERT_TRUE(lib.EnsureTexture(*s));
    EXPECT_TRUE(h);
    EXPECT_EQ(h.Get(), s);
    EXPECT_EQ(s->texture()->owner(), second->sdl());
    EXPECT_EQ(s->width(), 16);

    // Without a backend no texture can be made, and both calls report that through their return
    // value, so a caller has to check it.
    lib.SetBackend(nullptr);
    EXPECT_FALSE(lib.EnsureTexture(*s));
    EXPECT_EQ(lib.EnsureSilhouette(*s), nullptr);
}

// The silhouette is a second texture next to the sprite's own, built on request and tied to a
// backend in the same way.
TEST(SpriteLibrary, SilhouetteIsWhiteWithTheSpritesAlphaAndFollowsTheBackend) {
    BackendConfig c;
    c.logicalWidth = 32;
    c.logicalHeight = 16;
    auto backend = RenderBackend::Create(c);
    ASSERT_NE(backend, nullptr);
    SpriteLibrary lib(backend.get());
    ArtDesc d("Half", 16, 16);
    // Light and outline are off so that the left half has a flat alpha of about 0.5 and the right
    // half stays empty. The probes at x = 2 and x = 12 or 13 rely on that split.
    d.lit = false;
    d.Add(ArtShape::Rect({0, 0}, 8, 16, {0.2f, 0.4f, 0.9f, 0.5f}).NoOutline());
    lib.Register(d);
    Sprite* s = lib.Get("Half");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->silhouette(), nullptr);  // only made when asked for
    const Texture* white = lib.EnsureSilhouette(*s);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->owner(), backend->sdl());
    EXPECT_EQ(lib.EnsureSilhouette(*s), white);

    // Checks the pixel operation by itself first: colour becomes white while alpha is carried
    // over, and empty pixels stay empty.
    PixelBuffer px = s->pixels().Silhouette();
    EXPECT_EQ(px.At(2, 8), (Rgba8{255, 255, 255, s->pixels().At(2, 8).a}));
    EXPECT_EQ(px.At(12, 8).a, 0);

    // Drawn on black it shows white where the sprite has paint, at the sprite's opacity.
    backend->BeginFrame({0, 0, 0, 1});
    SpriteDraw draw;
    draw.texture = white;
    // Drawn at the sprite's own size, so frame coordinates match sprite coordinates.
    draw.dst = {0, 0, 16, 16};
    backend->SubmitSprite(draw);
    backend->EndFrame();
    PixelBuffer frame;
    ASSERT_TRUE(backend->ReadPixels(frame));
    // White at alpha 0.5 over black gives about 128; the margin of 4 allows for rounding in the
    // blend.
    EXPECT_NEAR(frame.At(2, 8).r, 128, 4);
    EXPECT_EQ(frame.At(2, 8).r, frame.At(2, 8).b);
    EXPECT_EQ(frame.At(13, 8).r, 0);

    // Same canvas, new backend: the old silhouette cannot be drawn there, so the next request must
    // produce one with the new owner.
    auto other = RenderBackend::Create(c);
    lib.SetBackend(other.get());
    const Texture* again = lib.EnsureSilhouette(*s);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->owner(), other->sdl());
}

}  // namespace
}  // namespace engine
