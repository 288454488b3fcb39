/*
 * Draws a string through a label that it keeps between frames. The setters only store the text;
 * Draw works out the style in screen size, gives style and text to the label, then passes it to
 * the painter with the alpha and press shrink apart.
 */
#include "engine/ui/text.h"

#include <charconv>
#include <cmath>

namespace engine {

LW_REGISTER(Text) {
    t.Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("bold", &Text::bold);
    t.Field("outline", &Text::outline);
    t.Field("outlineColor", &Text::outlineColor);
    t.Field("wrap", &Text::wrap);
    t.Field("lineSpacing", &Text::lineSpacing);
}

namespace {
// The order must match TextAnchor, because Read casts the index to the enum.
const char* const kAnchorNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

bool FieldTraits<TextAnchor>::Read(const Value& v, TextAnchor& out, ReadContext&) {
    int i;
    if (v.GetInt(i)) {
        // Draw splits this number into row and column, so values outside 0..8 are refused and
        // `out` stays as it was.
        if (i < 0 || i > 8) return false;
        out = static_cast<TextAnchor>(i);
        return true;
    }
    if (!v.IsString()) return false;
    for (int k = 0; k < 9; ++k)
        if (v.AsString() == kAnchorNames[k]) {
            out = static_cast<TextAnchor>(k);
            return true;
        }
    return false;
}

// The label keeps its own texture; a copy paints its own.
Text::Text(const Text& o)
    : Graphic(o),
      text(o.text),
      fontSize(o.fontSize),
      alignment(o.alignment),
      bold(o.bold),
      outline(o.outline),
      outlineColor(o.outlineColor),
      wrap(o.wrap),
      lineSpacing(o.lineSpacing) {}

void Text::SetText(std::string_view s) {
    if (s == text) return;
    text.assign(s.data(), s.size());
}

void Text::SetNumber(long long n) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, n);
    SetText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

void Text::Draw(UiPainter& p, const UiDrawArgs& a) {
    Color c = DrawColor(a.alpha);
    if (c.a <= 0.f || text.empty()) return;
    // Painted at the size it shows, so glyphs stay crisp at every screen size.
    float scale = std::fabs(a.space.scale.y);
    TextStyle st;
    st.size = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // Alpha stays 1 here and goes to the painter separately, so a fade leaves the style unchanged.
    st.color = {c.r, c.g, c.b, 1.f};
    // A thin outline survives small scales: 1 * 0.3 rounds to 0 and is raised to 1.
    st.outline = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * scale))) : 0;
    st.outlineColor = outlineColor;
    st.bold = bold;
    // MiddleRight is 5: 5 % 3 = 2 is right, 5 / 3 = 1 is middle.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    st.alignH = col == 0 ? TextAlignH::Left : col == 1 ? TextAlignH::Center : TextAlignH::Right;
    st.alignV = row == 0 ? TextAlignV::Top : row == 1 ? TextAlignV::Middle : TextAlignV::Bottom;
    st.wrap = wrap;
    st.lineSpacing = lineSpacing;
    label_.SetStyle(st);
    label_.SetText(text);
    // The box without the press shrink; the painter shrinks the finished label about its centre.
    UiDrawArgs flat = a;
    flat.k = 1;
    flat.offset = {};
    ScreenRect box = flat.ToBackend(a.rect);
    if (a.k != 1.f) {
        // The box counts y downwards, the offset upwards, hence the flip here and the minus below.
        // At height 600, a centre 200 from the top is 400 up; k = 0.9 and offset 30 move it to
        // 390, so box.y grows by 10.
        Vec2 c0{box.x + box.w * 0.5f, a.screenHeight - (box.y + box.h * 0.5f)};
        Vec2 moved = a.offset + c0 * a.k;
        box.x += moved.x - c0.x;
        box.y -= moved.y - c0.y;
    }
    p.Label(label_, box, c.a, a.k);
}

}  // namespace engine
