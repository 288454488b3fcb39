#pragma once
#include <string>
#include <vector>

#include "engine/render/art/art_desc.h"

namespace engine {

// A 2D affine map: (x, y) -> (m00 x + m01 y + tx, m10 x + m11 y + ty).
struct ArtXform {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
    ArtXform Then(const ArtXform& outer) const;  // outer after this
    ArtXform Inverse() const;
    float LengthScale() const;  // uniform scale factor of lengths
    static ArtXform Translate(Vec2 t);
    static ArtXform RotateAbout(Vec2 pivot, float deg);
    static ArtXform ScaleAbout(Vec2 pivot, float sx, float sy);
};

// One paintable primitive: a shape with its place in the sprite resolved and the helpers
// (eyes, marks) already turned into plain shapes.
struct ArtPrim {
    // Paint, or the start / end of a group painted on a layer of its own.
    enum class Op : uint8_t { Paint, LayerBegin, LayerEnd };
    Op op = Op::Paint;
    ArtShape shape;                // geometry in local units, and the style (no children)
    ArtXform toLocal;              // sprite design units -> local
    ArtXform toSprite;             // local -> sprite design units
    float lengthScale = 1;         // local lengths -> design lengths
    Vec2 boxMin, boxMax;           // local box of the geometry (gradients and light use it)
    std::vector<Vec2> poly;        // polygon points (stars expanded)
    std::vector<int> writesMasks;  // mask slots this primitive adds its coverage to
    int readsMask = -1;            // mask slot that limits it, or -1
};

struct ArtFlatResult {
    std::vector<ArtPrim> prims;
    int maskCount = 0;
};

// Limits that keep a broken description from exhausting memory or time.
struct ArtLimits {
    static constexpr int kMaxPrims = 8192;
    static constexpr int kMaxPoints = 1024;
    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxStarPoints = 64;
    static constexpr int kMaxMarks = 64;
    static constexpr int kMaxRasterSide = 4096;
    static constexpr int kMaxRepeat = 256;
};

// Flattens a description; false with `error` set when it exceeds the limits.
bool FlattenArt(const ArtDesc& desc, ArtFlatResult& out, std::string& error);

}  // namespace engine
