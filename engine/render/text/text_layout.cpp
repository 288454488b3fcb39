/*
 * Turns a UTF-8 string into measured lines and paints them into one pixel buffer. Break splits the
 * text into paragraphs at newlines, and BreakParagraph decodes each one into units and cuts it
 * greedily at the wrap width. Render calls Break, sizes the image from the widest line and the
 * line count, then composites each line, outline first. Both take the plain font from the shared
 * FontLibrary with the same arguments, so the measured widths match the painted glyphs.
 */
#include "engine/render/text/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/text/font_library.h"

namespace engine {
namespace {

// One code point with the half-open byte range it came from, so that breaking works on characters
// while lines are cut from the original bytes.
struct Unit {
    size_t begin, end;
    uint32_t cp;
};

// Decodes UTF-8 leniently: a broken byte becomes a unit of its own and is left for the
// font to show as unknown.
void Decode(std::string_view s, std::vector<Unit>& out) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the length: 110 means two bytes, 1110 three, 11110
        // four. Other values stand alone.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut short by the end of the string must not be read past it.
        if (i + len > s.size()) len = 1;
        uint32_t cp = c;
        if (len > 1) {
            // The mask keeps the payload bits of the lead byte. For E4 B8 AD the length is 3 and
            // the mask 0x0F, giving 4, then 0x138, then 0x4E2D.
            cp = c & (0x7F >> len);
            for (size_t k = 1; k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc & 0xC0) != 0x80) {
                    // Only the lead byte is consumed, so the byte that broke the sequence is
                    // decoded afresh as the next unit.
                    len = 1;
                    cp = 0xFFFD;
                    break;
                }
                cp = (cp << 6) | (cc & 0x3F);
            }
        }
        out.push_back({i, i + len, cp});
        i += len;
    }
}

// These ranges also hold full-width punctuation, so a break decision must ask IsClosing and
// IsOpening as well.
bool IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Characters a line may not start with.
bool IsClosing(uint32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x300B:
        case 0x2026:
        case 0x201D:
        case 0x2019:
        case 0xFF5E:
        case ',':
        case '.':
        case '!':
        case '?':
        case ':':
        case ';':
        case ')':
        case ']':
        case '}':
            return true;
        default:
            return false;
    }
}

// Characters a line may not end with.
bool IsOpening(uint32_t cp) {
    switch (cp) {
        case 0xFF08:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x300A:
        case 0x201C:
        case 0x2018:
        case '(':
        case '[':
        case '{':
            return true;
        default:
            return false;
    }
}

// The view need not end in a zero byte, so it is copied before the C call. A failed measurement
// counts as width 0.
int Measure(TTF_Font* font, std::string_view s) {
    if (s.empty()) return 0;
    std::string tmp(s);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, tmp.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Extends the line unit by unit, measuring the whole run from its start each time. On overflow it
// cuts at the last allowed break, or just before the overflowing unit when there is none, so a
// long word is split.
void BreakParagraph(TTF_Font* font, std::string_view para, int wrapWidth,
                    std::vector<TextLayout::Line>& lines) {
    std::vector<Unit> u;
    Decode(para, u);
    size_t n = u.size();
    auto emit = [&](size_t from, size_t to) {
        // Trailing spaces would widen the line and shift centred or right-aligned text.
        while (to > from && u[to - 1].cp == ' ')
            --to;
        std::string_view text =
            to > from ? para.substr(u[from].begin, u[to - 1].end - u[from].begin) : std::string_view();
        lines.push_back({std::string(text), Measure(font, text)});
    };
    // An empty paragraph still yields one empty line, so blank lines keep their height.
    if (wrapWidth <= 0 || n == 0) {
        emit(0, n);
        return;
    }
    size_t start = 0;
    size_t lastBreak = 0;  // 0 = none yet (a line never starts at its own start)
    size_t k = 0;
    while (k < n) {
        int w = Measure(font, para.substr(u[start].begin, u[k].end - u[start].begin));
        // The first unit stays even when it is wider than the limit; otherwise the line would be
        // empty and the loop would not advance.
        if (w > wrapWidth && k > start) {
            size_t cut = lastBreak > start ? lastBreak : k;
            emit(start, cut);
            start = cut;
            // Spaces at the cut are dropped, and k returns to the new start because the units
            // after the cut must be measured again.
            while (start < n && u[start].cp == ' ')
                ++start;
            lastBreak = 0;
            k = start;
            continue;
        }
        if (k + 1 < n) {
            uint32_t a = u[k].cp, b = u[k + 1].cp;
            bool can = a == ' ' || (IsCjk(b) && !IsClosing(b) && !IsOpening(a)) ||
                       (IsCjk(a) && !IsClosing(b) && !IsOpening(a));
            // In a run of spaces the break moves past the last one, so the next line begins with a
            // visible character.
            if (can && b != ' ') lastBreak = k + 1;
        }
        ++k;
    }
    if (start < n) emit(start, n);
}

// Takes ownership of the surface and frees it even when the copy fails; a null surface draws
// nothing.
void Composite(PixelBuffer& dst, SDL_Surface* s, int x, int y) {
    if (!s) return;
    PixelBuffer tmp;
    if (tmp.CopyFromSurface(s)) dst.Blit(tmp, x, y);
    SDL_FreeSurface(s);
}

SDL_Color ToSdl(Color c) {
    Rgba8 p = Rgba8::FromColor(c);
    return {p.r, p.g, p.b, p.a};
}

}  // namespace

bool TextLayout::Break(std::string_view utf8, const TextStyle& style, int wrapWidth, std::vector<Line>& lines,
                       int* naturalWidth) {
    lines.clear();
    if (naturalWidth) *naturalWidth = 0;
    TTF_Font* font = FontLibrary::Shared().Get(style.size, 0, style.bold);
    if (!font) return false;
    size_t pos = 0;
    // The test includes the end position, so "a\n" gives two lines, the second empty.
    while (pos <= utf8.size()) {
        size_t nl = utf8.find('\n', pos);
        std::string_view para =
            utf8.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (naturalWidth) *naturalWidth = std::max(*naturalWidth, Measure(font, para));
        BreakParagraph(font, para, style.wrap ? wrapWidth : 0, lines);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return true;
}

bool TextLayout::Render(std::string_view utf8, const TextStyle& style, int wrapWidth, PixelBuffer& out) {
    out.Resize(0, 0);
    if (utf8.empty()) return false;
    std::vector<Line> lines;
    if (!Break(utf8, style, wrapWidth, lines)) return false;
    FontLibrary& lib = FontLibrary::Shared();
    TTF_Font* font = lib.Get(style.size, 0, style.bold);
    int outline = std::max(0, style.outline);
    // If the outline font is missing, the text is still painted, without its outline.
    TTF_Font* outlineFont = outline > 0 ? lib.Get(style.size, outline, style.bold) : nullptr;
    if (!font) return false;
    int maxW = 0;
    for (const Line& l : lines)
        maxW = std::max(maxW, l.width);
    if (maxW == 0) return false;
    int lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
    // The last line takes the font height instead of a skip: three lines with skip 30 and height
    // 28 give 88.
    int height = lineSkip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    out.Resize(maxW + 2 * outline, height + 2 * outline);
    if (out.empty()) return false;
    SDL_Color fg = ToSdl(style.color), oc = ToSdl(style.outlineColor);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.text.empty()) continue;
        float slack = static_cast<float>(maxW - l.width);
        int x = style.alignH == TextAlignH::Left     ? 0
                : style.alignH == TextAlignH::Center ? static_cast<int>(slack * 0.5f)
                                                     : static_cast<int>(slack);
        int y = static_cast<int>(i) * lineSkip;
        // The outline goes first so that the fill covers its middle. The fill is shifted by the
        // outline width to sit centred in the added border.
        if (outlineFont) Composite(out, TTF_RenderUTF8_Blended(outlineFont, l.text.c_str(), oc), x, y);
        Composite(out, TTF_RenderUTF8_Blended(font, l.text.c_str(), fg), x + outline, y + outline);
    }
    return true;
}

}  // namespace engine
