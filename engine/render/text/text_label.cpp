/*
 * Keeps a block of text painted in a texture and draws it as one quad. Draw calls Prepare, which
 * asks NeedsRender whether the texture still matches the text, style, renderer, fonts and width;
 * if not, TextLayout paints the text anew and the pixels become a new texture. Setters only mark
 * the label dirty, so several changes in a row cost one repaint at the next Prepare.
 */
#include "engine/render/text/text_label.h"

#include <cmath>

#include "engine/render/backend/render_backend.h"
#include "engine/render/text/font_library.h"
#include "engine/render/text/text_layout.h"

namespace engine {

void TextLabel::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text.data(), text.size());
    dirty_ = true;
}

void TextLabel::SetStyle(const TextStyle& style) {
    if (style == style_) return;
    // Alignment alone moves the block in its box; lines of one line need no new paint.
    TextStyle a = style, b = style_;
    // With alignV made equal, the comparison covers the other fields. alignH still counts, because
    // it places shorter lines inside the painted block.
    a.alignV = b.alignV;
    if (!(a == b)) dirty_ = true;
    style_ = style;
}

void TextLabel::SetSize(int size) {
    if (size == style_.size) return;
    style_.size = size;
    dirty_ = true;
}

void TextLabel::SetColor(Color color) {
    if (color == style_.color) return;
    style_.color = color;
    dirty_ = true;
}

bool TextLabel::NeedsRender(SDL_Renderer* renderer, int wrapWidth) const {
    if (dirty_ || renderer != renderer_ || fontGeneration_ != FontLibrary::Shared().generation()) return true;
    // A label whose last paint produced nothing has no texture by design, so empty_ keeps it from
    // being painted again every frame.
    if (!empty_ && !texture_.valid()) return true;
    if (!style_.wrap || wrapWidth == wrapWidth_) return false;
    // A new width changes nothing while the text fits unbroken in both widths.
    bool fitsOld = wrapWidth_ <= 0 || naturalWidth_ <= wrapWidth_;
    // With a natural width of 90, going from 120 to 100 keeps the texture, while going to 80
    // repaints.
    bool fitsNew = wrapWidth <= 0 || naturalWidth_ <= wrapWidth;
    return !(fitsOld && fitsNew);
}

bool TextLabel::Prepare(RenderBackend& backend, float boxWidth) {
    // Rounding down keeps the limit inside the box: 120.7 wraps at 120. Zero means unbroken lines.
    int wrapWidth = style_.wrap ? static_cast<int>(std::floor(std::max(0.f, boxWidth))) : 0;
    if (!NeedsRender(backend.sdl(), wrapWidth)) return !empty_;
    // The state is recorded before the work, so a failed paint is not retried until something
    // changes.
    dirty_ = false;
    renderer_ = backend.sdl();
    fontGeneration_ = FontLibrary::Shared().generation();
    wrapWidth_ = wrapWidth;
    ++renderCount_;
    texture_ = Texture();
    empty_ = true;
    if (text_.empty()) return false;
    std::vector<TextLayout::Line> lines;
    // Wrap width 0 leaves paragraphs whole, which is what the natural width needs; Render breaks
    // the text again at the real width.
    TextLayout::Break(text_, style_, 0, lines, &naturalWidth_);
    PixelBuffer px;
    if (!TextLayout::Render(text_, style_, wrapWidth, px)) return false;
    texture_ = backend.CreateTexture(px);
    empty_ = !texture_.valid();
    return !empty_;
}

void TextLabel::Draw(RenderBackend& backend, const ScreenRect& box, DrawSort sort, float alpha, float light) {
    if (!Prepare(backend, box.w)) return;
    float w = static_cast<float>(texture_.width()), h = static_cast<float>(texture_.height());
    float x = box.x, y = box.y;
    switch (style_.alignH) {
        case TextAlignH::Left:
            break;
        case TextAlignH::Center:
            // A block wider than the box overhangs equally on both sides: 120 in 100 gives -10.
            x += (box.w - w) * 0.5f;
            break;
        case TextAlignH::Right:
            x += box.w - w;
            break;
    }
    switch (style_.alignV) {
        case TextAlignV::Top:
            break;
        case TextAlignV::Middle:
            y += (box.h - h) * 0.5f;
            break;
        case TextAlignV::Bottom:
            y += box.h - h;
            break;
    }
    SpriteDraw d;
    d.texture = &texture_;
    // Whole pixels keep glyphs crisp.
    d.dst = {std::round(x), std::round(y), w, h};
    d.tint = {1, 1, 1, Mathf::Clamp01(alpha)};
    d.light = light;
    d.sort = sort;
    backend.SubmitSprite(d);
}

}  // namespace engine
