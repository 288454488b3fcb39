#pragma once
#include "engine/core/math.h"

namespace engine {

enum class TextAlignH : uint8_t { Left, Center, Right };
enum class TextAlignV : uint8_t { Top, Middle, Bottom };

struct TextStyle {
    int size = 24;  // pixel height of the em
    Color color = Color::White();
    int outline = 0;  // pixels; 0 = none
    Color outlineColor{0.08f, 0.05f, 0.12f, 1.f};
    bool bold = false;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;         // break lines at the box width
    float lineSpacing = 1.f;  // multiple of the font's line height
    constexpr bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
