#pragma once
#include <string>
#include <string_view>

#include "engine/render/text/text_label.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A UTF-8 label (Chinese included) in its rectangle. The words are laid out and painted again
// only when the text, size, colour or style changes, or the width it wraps in; fading its alpha
// costs nothing.
class Text : public Graphic {
    LW_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 24;  // canvas units; scaled with the canvas
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    int outline = 0;  // width in canvas units; 0 = none
    Color outlineColor{0.08f, 0.05f, 0.12f, 1.f};
    bool wrap = true;
    float lineSpacing = 1;

    Text() { raycastTarget = false; }
    Text(const Text& o);

    // Compare first, so writing the same text every frame costs a comparison.
    void SetText(std::string_view s);
    // A number without building a string.
    void SetNumber(long long n);
    const std::string& GetText() const { return text; }

    void Draw(UiPainter& p, const UiDrawArgs& a) override;
    // The label as last drawn (tests and measuring).
    const TextLabel& label() const { return label_; }

private:
    TextLabel label_;
};

template <>
struct FieldTraits<TextAnchor> {
    static constexpr bool kHoldsReferences = false;
    // A number 0..8 or a name such as "MiddleCenter".
    static bool Read(const Value& v, TextAnchor& out, ReadContext&);
};

}  // namespace engine
