/*
 * Lays sprites out in a grid on a checkered sheet, each shrunk to fit its cell with its name
 * underneath, and saves the sheet as PNG. Sprites are fetched through the library, so asking for a
 * name paints it if needed. The result is false for an empty list or when the surface or file
 * cannot be made; a missing sprite just leaves a gap.
 */
#include "art_sheet_tool.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/render/text/text_layout.h"

namespace engine {

bool WriteContactSheet(SpriteLibrary& lib, const std::vector<std::string>& names, const std::string& path,
                       int cell, int columns) {
    if (names.empty()) return false;
    const int label = 16;
    // Rounds up, so 9 names in 8 columns give 2 rows. The column count divides here and must be at
    // least 1.
    int rows = static_cast<int>((names.size() + columns - 1) / columns);
    PixelBuffer sheet(columns * cell, rows * (cell + label));
    // A soft checker shows transparency.
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            bool dark = ((x / 10) + (y / 10)) % 2 == 0;
            uint8_t v = dark ? 150 : 170;
            sheet.Set(x, y, {v, v, static_cast<uint8_t>(v + 8), 255});
        }
    TextStyle ts;
    ts.size = 11;
    ts.color = {0.05f, 0.05f, 0.1f, 1};
    for (size_t i = 0; i < names.size(); ++i) {
        int cx = static_cast<int>(i % columns) * cell, cy = static_cast<int>(i / columns) * (cell + label);
        Sprite* s = lib.Get(names[i]);
        // The copy is made from CPU pixels, so the library must be set to keep them. A skipped
        // entry still uses up its cell, which keeps the others in place.
        if (!s || s->pixels().empty()) continue;
        const PixelBuffer& p = s->pixels();
        // Capped at 1 so small sprites are not enlarged; 4 px are left free. A 300 x 150 sprite in
        // a 150 px cell gets 146 / 300, about 0.49.
        float k = std::min(1.f, (cell - 4.f) / std::max(p.width(), p.height()));
        int w = std::max(1, static_cast<int>(p.width() * k)),
            h = std::max(1, static_cast<int>(p.height() * k));
        int ox = cx + (cell - w) / 2, oy = cy + (cell - h) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Box filter over the source pixels this one covers.
                int x0 = static_cast<int>(x / k), x1 = std::max(x0 + 1, static_cast<int>((x + 1) / k));
                int y0 = static_cast<int>(y / k), y1 = std::max(y0 + 1, static_cast<int>((y + 1) / k));
                float r = 0, g = 0, b = 0, a = 0;
                int n = 0;
                for (int sy = y0; sy < y1 && sy < p.height(); ++sy)
                    for (int sx = x0; sx < x1 && sx < p.width(); ++sx) {
                        Rgba8 q = p.At(sx, sy);
                        // Colours are weighted by alpha, otherwise the hidden colour of clear
                        // pixels would bleed into the edges.
                        float qa = q.a / 255.f;
                        r += q.r * qa;
                        g += q.g * qa;
                        b += q.b * qa;
                        a += qa;
                        ++n;
                    }
                // Nothing visible was covered, and going on would divide by zero below.
                if (a <= 0) continue;
                // Colour is divided by the summed alpha to undo the weighting, while alpha is
                // averaged over the pixel count.
                Rgba8 o{static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a),
                        static_cast<uint8_t>(255 * a / n)};
                sheet.BlendOver(ox + x, oy + y, o);
            }
        PixelBuffer text;
        if (TextLayout::Render(names[i], ts, 0, text)) sheet.Blit(text, cx + 3, cy + cell);
    }
    // The surface belongs to this function and is freed whether or not the save succeeds.
    SDL_Surface* surf = sheet.ToSurface();
    if (!surf) return false;
    bool ok = IMG_SavePNG(surf, path.c_str()) == 0;
    SDL_FreeSurface(surf);
    return ok;
}

}  // namespace engine
