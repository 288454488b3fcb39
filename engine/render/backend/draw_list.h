#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/backend/draw_types.h"

struct SDL_Texture;

namespace engine {

// A command as the backend replays it: everything resolved to SDL terms at submission.
struct DrawCommand {
    enum class Kind : uint8_t { Sprite, FillRect, OutlineRect, Line };
    Kind kind = Kind::Sprite;
    uint8_t flip = 0;   // SDL_RendererFlip bits
    uint16_t clip = 0;  // 0 = no clip, else 1 + index into the frame's clip rects
    uint8_t r = 255, g = 255, b = 255, a = 255;
    SDL_Texture* texture = nullptr;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    // Sprite and rects: destination. Line: from (x, y) to (x2, y2).
    float x = 0, y = 0, w = 0, h = 0;
    float x2 = 0, y2 = 0;
    float angle = 0;  // sprite rotation; line width for lines
    float cx = 0, cy = 0;
};

// The frame's submissions, replayed sorted by (layer, order, submission index). Storage is
// kept between frames, so a steady frame allocates nothing.
class DrawList {
public:
    explicit DrawList(size_t reserve = 4096);

    void Clear();
    void Add(const DrawCommand& cmd, DrawSort sort);
    // Sorts and returns the commands in drawing order (valid until the next Add or Clear).
    const std::vector<const DrawCommand*>& Sorted();

    size_t size() const { return commands_.size(); }
    size_t capacity() const { return commands_.capacity(); }

private:
    struct Entry {
        uint64_t key;
        uint32_t seq;
    };
    std::vector<DrawCommand> commands_;
    std::vector<Entry> entries_;
    std::vector<const DrawCommand*> sorted_;
};

}  // namespace engine
