#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/backend/draw_types.h"

struct SDL_Texture;

namespace engine {

// A vertex of submitted geometry as SDL reads it: position, colour bytes, texture point.
struct GeoVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

// A command as the backend replays it: everything resolved to SDL terms at submission.
struct DrawCommand {
    enum class Kind : uint8_t { Sprite, FillRect, OutlineRect, Line, Geometry };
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
    // Geometry: a range of the list's vertices and indices (indices relative to the range).
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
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

    // Geometry storage of the frame, cleared with the commands; capacity is kept.
    std::vector<GeoVertex>& vertices() { return vertices_; }
    std::vector<int>& indices() { return indices_; }
    const std::vector<GeoVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    struct Entry {
        uint64_t key;
        uint32_t seq;
    };
    std::vector<DrawCommand> commands_;
    std::vector<Entry> entries_;
    std::vector<const DrawCommand*> sorted_;
    std::vector<GeoVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
