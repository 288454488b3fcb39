#pragma once
#include <string>
#include <string_view>

#include "engine/render/backend/draw_types.h"
#include "engine/render/backend/texture.h"
#include "engine/render/text/text_style.h"

struct SDL_Renderer;

namespace engine {

class RenderBackend;

// A piece of text kept as a texture. It is laid out and painted again only when its string,
// style or (for wrapped text) the width it must fit changes; drawing an unchanged label is a
// few comparisons and one submitted quad.
class TextLabel {
public:
    TextLabel() = default;
    explicit TextLabel(std::string_view text, const TextStyle& style = {}) : text_(text), style_(style) {}

    // Setters compare first, so setting the same value every frame costs nothing.
    void SetText(std::string_view text);
    void SetStyle(const TextStyle& style);
    void SetSize(int size);
    void SetColor(Color color);
    const std::string& text() const { return text_; }
    const TextStyle& style() const { return style_; }

    // Draws inside `box` (logical pixels) with the style's alignment. `alpha` fades without
    // painting again; `light` darkens like the global light.
    void Draw(RenderBackend& backend, const ScreenRect& box, DrawSort sort, float alpha = 1.f,
              float light = 1.f);
    // Makes sure the texture is up to date for a box of this width; false when there is
    // nothing to draw (empty text or no font).
    bool Prepare(RenderBackend& backend, float boxWidth);

    // Size of the painted block in pixels (0 before the first Prepare or when empty).
    int width() const { return texture_.width(); }
    int height() const { return texture_.height(); }
    // How many times the text has been laid out and painted.
    int renderCount() const { return renderCount_; }

private:
    bool NeedsRender(SDL_Renderer* renderer, int wrapWidth) const;

    std::string text_;
    TextStyle style_;
    Texture texture_;
    bool dirty_ = true;
    bool empty_ = false;  // the last paint produced nothing
    int wrapWidth_ = -1;
    int naturalWidth_ = 0;
    int fontGeneration_ = -1;
    SDL_Renderer* renderer_ = nullptr;
    int renderCount_ = 0;
};

}  // namespace engine
