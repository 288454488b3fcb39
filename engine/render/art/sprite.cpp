/*
 * Holds a rasterised picture and turns a placement in the world into a rectangle on screen. The
 * size is remembered apart from the pixels, so MakeDraw still works after DropPixels and
 * RestorePixels has something to check against.
 */
#include "engine/render/art/sprite.h"

#include <cmath>
#include <utility>

namespace engine {

// The kept size is read from pixels_, not from the moved-from argument, so pixels_ must stay
// declared before keptWidth_ and keptHeight_.
Sprite::Sprite(std::string name, PixelBuffer pixels, Vec2 pivot, float pixelsPerUnit, SliceBorder slice)
    : name_(std::move(name)),
      pixels_(std::move(pixels)),
      keptWidth_(pixels_.width()),
      keptHeight_(pixels_.height()),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 1.f),
      slice_(slice) {}

void Sprite::DropPixels() {
    pixels_ = PixelBuffer();
}

bool Sprite::RestorePixels(PixelBuffer pixels) {
    if (pixels.width() != keptWidth_ || pixels.height() != keptHeight_) return false;
    pixels_ = std::move(pixels);
    return true;
}

SpriteDraw Sprite::MakeDraw(Vec2 screenPivot, float screenPixelsPerUnit, Vec2 scale, float angleDeg) const {
    SpriteDraw d;
    d.texture = texture();
    float k = screenPixelsPerUnit / pixelsPerUnit_;
    float w = width() * k * std::fabs(scale.x);
    float h = height() * k * std::fabs(scale.y);
    d.flipX = scale.x < 0;
    d.flipY = scale.y < 0;
    // A mirrored sprite mirrors about its pivot, so the pivot moves to the other side.
    float px = (d.flipX ? 1.f - pivot_.x : pivot_.x) * w;
    // The pivot counts up from the bottom but screen y runs down, so pivot.y = 0 gives py = h, the
    // lower edge.
    float py = (d.flipY ? pivot_.y : 1.f - pivot_.y) * h;
    d.dst = {screenPivot.x - px, screenPivot.y - py, w, h};
    // Relative to the corner of dst, so the turn leaves the pivot at screenPivot.
    d.center = {px, py};
    d.angle = -angleDeg;  // SDL turns clockwise on screen
    return d;
}

}  // namespace engine
