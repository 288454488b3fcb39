/*
 * Answers size queries and edits the shape tree by id, searching nested groups; an empty id
 * matches nothing.
 */
#include "engine/render/art/art_desc.h"

#include <cmath>

namespace engine {
namespace {

// Depth first, a shape before its children. The pointer dies when its vector grows or shrinks.
ArtShape* FindIn(std::vector<ArtShape>& shapes, std::string_view id) {
    for (ArtShape& s : shapes) {
        if (s.id == id) return &s;
        if (ArtShape* f = FindIn(s.children, id)) return f;
    }
    return nullptr;
}

// The index stays put after an erase because the next shape slides into slot i. Children of an
// erased shape go uncounted.
int RemoveIn(std::vector<ArtShape>& shapes, std::string_view id) {
    int removed = 0;
    for (size_t i = 0; i < shapes.size();) {
        if (shapes[i].id == id) {
            shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        } else {
            removed += RemoveIn(shapes[i].children, id);
            ++i;
        }
    }
    return removed;
}

int RasterSide(float design, float scale) {
    // The small slack absorbs float error: 10.0005 gives 10 pixels, 10.01 gives 11.
    float v = std::ceil(design * scale - 1e-3f);
    return v < 1.f ? 1 : static_cast<int>(v);
}

}  // namespace

int ArtDesc::rasterWidth() const {
    return RasterSide(width, scale);
}
int ArtDesc::rasterHeight() const {
    return RasterSide(height, scale);
}

ArtShape* ArtDesc::FindShape(std::string_view id) {
    return id.empty() ? nullptr : FindIn(shapes, id);
}

int ArtDesc::RemoveShape(std::string_view id) {
    return id.empty() ? 0 : RemoveIn(shapes, id);
}

}  // namespace engine
