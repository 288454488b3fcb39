#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/render/backend/draw_types.h"
#include "engine/render/backend/pixel_buffer.h"
#include "engine/render/backend/texture.h"

namespace engine {

// A rasterised picture with what it takes to place it in the world: the held point (pivot)
// and how many of its pixels make one world unit. Made once per name by the SpriteLibrary;
// keep Handle<Sprite> across frames.
class Sprite : public Object {
public:
    Sprite(std::string name, PixelBuffer pixels, Vec2 pivot, float pixelsPerUnit, SliceBorder slice);

    const std::string& name() const { return name_; }
    int width() const { return keptWidth_; }
    int height() const { return keptHeight_; }
    // Normalised; (0, 0) is the bottom-left corner, (0.5, 0.5) the centre.
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 worldSize() const { return {width() / pixelsPerUnit_, height() / pixelsPerUnit_}; }
    SliceBorder slice() const { return slice_; }  // in pixels

    const PixelBuffer& pixels() const { return pixels_; }
    // Null until a backend has made the texture.
    const Texture* texture() const { return texture_.valid() ? &texture_ : nullptr; }
    void SetTexture(Texture t) { texture_ = std::move(t); }
    // The same shape in plain white, alpha kept (hit flashes: tint it and draw it over the
    // sprite). Null until SpriteLibrary::EnsureSilhouette has made it.
    const Texture* silhouette() const { return silhouette_.valid() ? &silhouette_ : nullptr; }
    void SetSilhouette(Texture t) { silhouette_ = std::move(t); }
    // Frees the CPU copy once it is on the GPU (hit tests and screenshots of the sprite need it).
    void DropPixels();
    // Puts a fresh painting back (the library repaints dropped pixels); a different size is
    // refused, since draws already made assume the old one.
    bool RestorePixels(PixelBuffer pixels);

    // The draw that puts this sprite's pivot at `screenPivot`, `screenPixelsPerUnit` screen
    // pixels to a world unit, scaled (negative scale mirrors) and turned `angleDeg`
    // counter-clockwise as in the world (y up).
    SpriteDraw MakeDraw(Vec2 screenPivot, float screenPixelsPerUnit, Vec2 scale = {1, 1},
                        float angleDeg = 0) const;

private:
    std::string name_;
    PixelBuffer pixels_;
    int keptWidth_ = 0;
    int keptHeight_ = 0;
    Vec2 pivot_;
    float pixelsPerUnit_;
    SliceBorder slice_;
    Texture texture_;
    Texture silhouette_;
};

}  // namespace engine
