/*
 * Draws labels on a 320 by 120 backend and checks where their pixels land, how lines break and how
 * often a label is laid out. Tests either draw a TextLabel through a frame and read the pixels
 * back, or call TextLayout directly to look at lines and rendered blocks. They share one
 * FontLibrary, whose candidate list one test replaces, so the fixture sets the list back before
 * and after each test. Sizes and ink are mostly checked by bounds, because the glyphs come from
 * whichever system font is found.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/backend/render_backend.h"
#include "engine/render/text/font_library.h"
#include "engine/render/text/text_label.h"
#include "engine/render/text/text_layout.h"
#include "tests/support/allocation_count.h"

namespace engine {

using testsupport::CountAllocations;

namespace {

class Text : public ::testing::Test {
protected:
    void SetUp() override {
        FontLibrary::Shared().SetCandidates(FontLibrary::DefaultCandidates());
        // A skip here leaves backend null. The test body does not run but TearDown still does, so
        // TearDown must not rely on backend.
        if (!FontLibrary::Shared().available()) GTEST_SKIP() << "no system font installed";
        BackendConfig c;
        c.logicalWidth = 320;
        c.logicalHeight = 120;
        backend = RenderBackend::Create(c);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override { FontLibrary::Shared().SetCandidates(FontLibrary::DefaultCandidates()); }

    // Pixels inside `box` that differ from the black background.
    int InkIn(const ScreenRect& box) {
        PixelBuffer px;
        EXPECT_TRUE(backend->ReadPixels(px));
        int n = 0;
        for (int y = static_cast<int>(box.y); y < box.y + box.h; ++y)
            for (int x = static_cast<int>(box.x); x < box.x + box.w; ++x) {
                Rgba8 p = px.At(x, y);
                // The three channels are added, so ink of any strong colour counts, and sums up to
                // 60 are taken as background.
                if (p.r + p.g + p.b > 60) ++n;
            }
        return n;
    }
    // Mean x of the drawn pixels.
    float InkCentreX() {
        PixelBuffer px;
        EXPECT_TRUE(backend->ReadPixels(px));
        double sum = 0;
        int n = 0;
        for (int y = 0; y < px.height(); ++y)
            for (int x = 0; x < px.width(); ++x)
                if (px.At(x, y).r > 100) {
                    sum += x;
                    ++n;
                }
        // -1 marks a picture without ink, which fails even the lowest bound of 0 in the alignment
        // test.
        return n ? static_cast<float>(sum / n) : -1.f;
    }
    void DrawOne(TextLabel& label, const ScreenRect& box) {
        backend->BeginFrame();
        label.Draw(*backend, box, {});
        backend->EndFrame();
    }

    std::unique_ptr<RenderBackend> backend;
};

TEST_F(Text, ChineseLabelDrawsInkInsideItsBox) {
    TextStyle s;
    s.size = 32;
    s.alignH = TextAlignH::Center;
    s.alignV = TextAlignV::Middle;
    TextLabel label("开始游戏", s);
    ScreenRect box{60, 20, 200, 80};
    DrawOne(label, box);
    EXPECT_GT(label.width(), 4 * 20);  // four wide glyphs, not boxes of nothing
    EXPECT_GT(InkIn(box), 300);
    // Columns 0 to 58 lie left of the box at x 60, so ink there would mean the label spills out.
    EXPECT_EQ(InkIn({0, 0, 59, 120}), 0);
}

TEST_F(Text, UnchangedLabelIsNeverLaidOutAgain) {
    TextLabel label("开始游戏", {});
    for (int i = 0; i < 5; ++i)
        DrawOne(label, {0, 0, 300, 100});
    EXPECT_EQ(label.renderCount(), 1);
    // Setters given the value already held must not mark the label as changed; white and 24 match
    // the default style.
    label.SetText("开始游戏");
    label.SetColor(Color::White());
    label.SetSize(24);
    DrawOne(label, {0, 0, 300, 100});
    EXPECT_EQ(label.renderCount(), 1);
    // Text that fits needs no new layout when its box changes width.
    DrawOne(label, {0, 0, 250, 100});
    EXPECT_EQ(label.renderCount(), 1);
    label.SetText("继续");
    DrawOne(label, {0, 0, 300, 100});
    EXPECT_EQ(label.renderCount(), 2);
    label.SetColor({1, 0, 0, 1});
    DrawOne(label, {0, 0, 300, 100});
    EXPECT_EQ(label.renderCount(), 3);
    label.SetSize(30);
    DrawOne(label, {0, 0, 300, 100});
    EXPECT_EQ(label.renderCount(), 4);
}

TEST_F(Text, TwoHundredUnchangedLabelsDrawWithoutAllocating) {
    std::vector<TextLabel> labels;
    labels.reserve(200);
    for (int i = 0; i < 200; ++i)
        labels.emplace_back(std::to_string(i) + " 金币", TextStyle{});
    auto frame = [&] {
        backend->BeginFrame();
        for (int i = 0; i < 200; ++i)
            labels[i].Draw(*backend, {static_cast<float>(i % 10) * 30, 0, 120, 40}, {});
        backend->EndFrame();
    };
    // The first frame lays out all 200 labels and may allocate; only the second is measured.
    frame();
    EXPECT_EQ(CountAllocations(frame), 0);
    for (const TextLabel& l : labels)
        EXPECT_EQ(l.renderCount(), 1);
}

TEST_F(Text, WrapsLongTextToTheBoxWidth) {
    TextStyle s;
    s.size = 20;
    // 24 characters at size 20 take about 480, which fits in a width of 600 but has to be split at
    // 120.
    const char* text = "卡牌冷却完毕之后才可以再次放置角色，请耐心等待。";
    TextLabel wide(text, s), narrow(text, s);
    DrawOne(wide, {0, 0, 600, 120});
    DrawOne(narrow, {0, 0, 120, 120});
    EXPECT_LE(narrow.width(), 120);
    EXPECT_GT(narrow.height(), 2 * wide.height());
    std::vector<TextLayout::Line> lines;
    ASSERT_TRUE(TextLayout::Break(text, s, 120, lines));
    ASSERT_GT(lines.size(), 2u);
    // rfind with position 0 can match only at the start, so a result of 0 would mean the line
    // begins with that mark.
    for (const auto& l : lines) {
        EXPECT_LE(l.width, 120) << l.text;
        // Closing punctuation never starts a line.
        EXPECT_NE(l.text.rfind("，", 0), 0u) << l.text;
        EXPECT_NE(l.text.rfind("。", 0), 0u) << l.text;
    }
}

TEST_F(Text, LatinTextBreaksBetweenWords) {
    TextStyle s;
    s.size = 16;
    std::vector<TextLayout::Line> lines;
    ASSERT_TRUE(TextLayout::Break("alpha beta gamma delta", s, 90, lines));
    ASSERT_GE(lines.size(), 2u);
    for (const auto& l : lines) {
        EXPECT_NE(l.text.front(), ' ');
        EXPECT_NE(l.text.back(), ' ');
    }
    EXPECT_EQ(lines[0].text.find("alp"), 0u);
    // A width of 0 turns wrapping off, leaving only the newlines to break: one, two, an empty
    // line, three. Break also replaces what lines held before.
    ASSERT_TRUE(TextLayout::Break("one\ntwo\n\nthree", s, 0, lines));
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].text, "");
}

TEST_F(Text, AlignmentPlacesTheBlockInTheBox) {
    struct Case {
        TextAlignH align;
        float lo, hi;
    } cases[] = {{TextAlignH::Left, 0, 80}, {TextAlignH::Center, 120, 200}, {TextAlignH::Right, 240, 320}};
    // The word is narrow beside the 320 wide box, so its mean x falls under 80 when left aligned,
    // near 160 when centred and over 240 when right aligned.
    for (const Case& c : cases) {
        TextStyle s;
        s.size = 24;
        s.color = {1, 0, 0, 1};
        s.alignH = c.align;
        TextLabel label("Go", s);
        DrawOne(label, {0, 0, 320, 120});
        float cx = InkCentreX();
        EXPECT_GT(cx, c.lo);
        EXPECT_LT(cx, c.hi);
    }
}

TEST_F(Text, OutlineWidensTheBlockAndAddsItsColour) {
    TextStyle plain;
    plain.size = 24;
    TextStyle outlined = plain;
    outlined.outline = 3;
    outlined.outlineColor = {0, 0, 1, 1};
    PixelBuffer a, b;
    ASSERT_TRUE(TextLayout::Render("星", plain, 0, a));
    ASSERT_TRUE(TextLayout::Render("星", outlined, 0, b));
    // An outline of 3 adds 3 pixels on the left and 3 on the right.
    EXPECT_EQ(b.width(), a.width() + 6);
    // Low red keeps the white fill out of the count, and high alpha keeps soft edges out.
    int blue = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.At(x, y).b > 200 && b.At(x, y).r < 80 && b.At(x, y).a > 200) ++blue;
    EXPECT_GT(blue, 20);
}

TEST_F(Text, WithoutAFontNothingIsDrawnAndItIsLogged) {
    FontLibrary::Shared().SetCandidates({"/nonexistent/font.ttf"});
    // Cleared so that a message from an earlier test cannot satisfy the Contains check.
    Log::ClearRecent();
    TextLabel label("开始游戏", {});
    DrawOne(label, {0, 0, 300, 100});
    EXPECT_EQ(label.width(), 0);
    EXPECT_EQ(backend->lastFrameDrawn(), 0u);
    EXPECT_TRUE(Log::Contains("no usable font"));
    // Once a font is back the label notices and paints.
    FontLibrary::Shared().SetCandidates(FontLibrary::DefaultCandidates());
    DrawOne(label, {0, 0, 300, 100});
    EXPECT_GT(label.width(), 0);
}

TEST_F(Text, EmptyAndBrokenUtf8AreSafe) {
    TextLabel empty("", {});
    DrawOne(empty, {0, 0, 100, 100});
    EXPECT_EQ(backend->lastFrameDrawn(), 0u);
    // 0xff and 0xfe never occur in UTF-8 and 0xc3 lacks its second byte; the label must still get
    // a width.
    TextLabel broken(std::string("ok\xff\xfe\xc3"), {});
    DrawOne(broken, {0, 0, 100, 100});
    EXPECT_GT(broken.width(), 0);
}

}  // namespace
}  // namespace engine
