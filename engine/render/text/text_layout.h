#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/backend/pixel_buffer.h"
#include "engine/render/text/text_style.h"

namespace engine {

// Breaks UTF-8 text into lines and paints them into an image. Lines break at '\n', and when
// a width is given, after spaces or between CJK characters (never before closing
// punctuation). Used when text changes, never per frame.
class TextLayout {
public:
    struct Line {
        std::string text;
        int width = 0;
    };

    // False when there is no font or nothing to show; `out` is then empty.
    static bool Render(std::string_view utf8, const TextStyle& style, int wrapWidth, PixelBuffer& out);
    // The lines `Render` would paint, and the widest unbroken paragraph (its natural width).
    static bool Break(std::string_view utf8, const TextStyle& style, int wrapWidth, std::vector<Line>& lines,
                      int* naturalWidth = nullptr);
};

}  // namespace engine
