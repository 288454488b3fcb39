#pragma once
#include <string>

#include "engine/render/art/art_desc.h"
#include "engine/render/backend/pixel_buffer.h"

namespace engine {

// Paints an art description into pixels: anti-aliased from signed distances, outlines,
// gradients, the house light and shade, soft shadows, clipping, labels. Load-time work.
class ArtRasterizer {
public:
    // False with `error` set when the description is unusable; `out` is then empty.
    static bool Rasterize(const ArtDesc& desc, PixelBuffer& out, std::string& error);
};

}  // namespace engine
