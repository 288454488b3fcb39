/*
 * Holds RGBA images in memory, composites them, compares them and converts to and from SDL
 * surfaces. Resize sets the two sides and the pixel vector together, and the loops elsewhere rely
 * on that agreement. Bounds are tested before a pixel is indexed, so drawing partly or wholly
 * outside the image is clipped. Alpha stays straight throughout, which is why blending has to
 * divide the colour back out.
 */
#include "engine/render/backend/pixel_buffer.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
constexpr int kMaxSide = 8192;  // far above any sprite; keeps a bad size from eating memory

uint8_t ToByte(float v) {
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 becomes 128.
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f);
}
}  // namespace

Rgba8 Rgba8::FromColor(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

void PixelBuffer::Resize(int width, int height) {
    // One bad side zeroes both, so a 0x50 request ends as 0x0 and the pixel count still equals
    // width times height.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) width = height = 0;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, Rgba8{});
}

void PixelBuffer::Fill(Rgba8 px) {
    std::fill(pixels_.begin(), pixels_.end(), px);
}

PixelBuffer PixelBuffer::Silhouette(Rgba8 color) const {
    PixelBuffer out(width_, height_);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        // The 127 rounds the division to nearest: 128 * 128 gives 16511 / 255 = 64.
        uint8_t a = static_cast<uint8_t>((pixels_[i].a * color.a + 127) / 255);
        out.pixels_[i] = a ? Rgba8{color.r, color.g, color.b, a} : Rgba8{};
    }
    return out;
}

void PixelBuffer::BlendOver(int x, int y, Rgba8 px, float opacity) {
    if (!Contains(x, y)) return;
    float sa = px.a / 255.f * Mathf::Clamp01(opacity);
    if (sa <= 0.f) return;
    Rgba8& d = pixels_[Index(x, y)];
    float da = d.a / 255.f;
    float oa = sa + da * (1.f - sa);
    if (oa <= 0.f) {
        d = Rgba8{};
        return;
    }
    // Each colour is weighted by its alpha, then divided by the result alpha to make it straight
    // again. Over a fully transparent pixel da is 0, so the source colour comes through unchanged.
    auto mix = [&](uint8_t s, uint8_t dc) {
        float v = (s / 255.f * sa + dc / 255.f * da * (1.f - sa)) / oa;
        return ToByte(v);
    };
    d = {mix(px.r, d.r), mix(px.g, d.g), mix(px.b, d.b), ToByte(oa)};
}

void PixelBuffer::Blit(const PixelBuffer& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.height(); ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        for (int sx = 0; sx < src.width(); ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= width_) continue;
            BlendOver(dx, dy, src.pixels_[src.Index(sx, sy)], opacity);
        }
    }
}

int PixelBuffer::CountOpaque(uint8_t minAlpha) const {
    int n = 0;
    for (const Rgba8& p : pixels_)
        if (p.a > minAlpha) ++n;
    return n;
}

int64_t PixelBuffer::Difference(const PixelBuffer& other) const {
    if (other.width_ != width_ || other.height_ != height_) return -1;
    // 64 bits are needed: two 8192x8192 images can differ by about 68 billion.
    int64_t sum = 0;
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba8& a = pixels_[i];
        const Rgba8& b = other.pixels_[i];
        sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
    }
    return sum;
}

bool PixelBuffer::CopyFromSurface(SDL_Surface* surface) {
    if (!surface) return false;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!conv) return false;
    Resize(conv->w, conv->h);
    // Resize refuses oversized surfaces by leaving the buffer empty; the converted copy must still
    // be freed.
    if (empty()) {
        SDL_FreeSurface(conv);
        return false;
    }
    SDL_LockSurface(conv);
    // Copied row by row because SDL may pad rows, making pitch larger than width * 4.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[Index(0, y)], static_cast<uint8_t*>(conv->pixels) + y * conv->pitch, width_ * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return true;
}

SDL_Surface* PixelBuffer::ToSurface() const {
    if (empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &pixels_[Index(0, y)], width_ * 4);
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace engine
