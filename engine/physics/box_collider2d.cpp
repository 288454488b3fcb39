#include "engine/physics/box_collider2d.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Box2D needs some size; a zero or broken size becomes a sliver.
constexpr float kMinHalf = 0.0025f;
float Half(float size, float scale) {
    float h = std::fabs(size) * scale * 0.5f;
    return std::isfinite(h) ? std::max(h, kMinHalf) : kMinHalf;
}
}  // namespace

LW_REGISTER(BoxCollider2D) {
    t.Base<Collider2D>();
    t.Field("size", &BoxCollider2D::size);
}

Vec2 BoxCollider2D::HalfExtents(Vec2 absScale) const {
    return {Half(size.x, absScale.x), Half(size.y, absScale.y)};
}

}  // namespace engine
