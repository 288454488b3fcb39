#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

struct SDL_Surface;

namespace engine {

// One RGBA pixel, straight (not premultiplied) alpha, bytes in memory order R, G, B, A.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 FromColor(Color c);
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

// An image in memory: what the art rasteriser and the text layout produce, what the
// backend turns into textures and what a headless frame reads back for tests.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height) { Resize(width, height); }

    // Clears to transparent. Negative sizes give an empty buffer.
    void Resize(int width, int height);
    void Fill(Rgba8 px);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgba8 At(int x, int y) const { return Contains(x, y) ? pixels_[Index(x, y)] : Rgba8{}; }
    void Set(int x, int y, Rgba8 px) {
        if (Contains(x, y)) pixels_[Index(x, y)] = px;
    }
    // Source-over with straight alpha; `px` is further scaled by `opacity`.
    void BlendOver(int x, int y, Rgba8 px, float opacity = 1.f);
    // Draws `src` with its top-left at (x, y), source-over, clipped to this buffer.
    void Blit(const PixelBuffer& src, int x, int y, float opacity = 1.f);

    const Rgba8* data() const { return pixels_.data(); }
    Rgba8* data() { return pixels_.data(); }
    int pitchBytes() const { return width_ * 4; }

    // The same coverage in one colour (white by default), alpha kept: hit flashes.
    PixelBuffer Silhouette(Rgba8 color = {255, 255, 255, 255}) const;

    // Pixels with alpha above `minAlpha`.
    int CountOpaque(uint8_t minAlpha = 0) const;
    // Sum of absolute channel differences over both images; sizes must match (else -1).
    int64_t Difference(const PixelBuffer& other) const;

    // Copies any 32-bit-or-less SDL surface in (converted to RGBA); false on failure.
    bool CopyFromSurface(SDL_Surface* surface);
    // A new SDL surface (RGBA32) over a copy of the pixels; the caller frees it.
    SDL_Surface* ToSurface() const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace engine
