/*
 * Decides which fixtures may touch, from a symmetric matrix where bit b of masks_[a] says whether
 * layers a and b meet. Make writes the layer and body kind into a fixture's filter, and
 * ShouldCollide reads them back. Changing the matrix does not by itself re-test contacts that
 * already exist.
 */
#include "engine/physics/layer_filter.h"

namespace engine {

LayerFilter::LayerFilter() {
    Reset();
}

void LayerFilter::Reset() {
    for (auto& m : masks_)
        m = 0xFFFFFFFFu;
}

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    if (!((masks_[fa.categoryBits & 31] >> (fb.categoryBits & 31)) & 1u)) return false;
    // Solid shapes meet only where something truly dynamic can be pushed; kinematic and
    // static solids pass through each other, as triggers still see each other.
    if (!a->IsSensor() && !b->IsSensor() && fa.maskBits != kDynamic && fb.maskBits != kDynamic) return false;
    return true;
}

bool LayerFilter::Collides(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (masks_[a] >> b) & 1u;
}

// Writes both halves to keep the matrix symmetric: for 3 and 5, bit 5 of masks_[3] and bit 3 of
// masks_[5].
void LayerFilter::SetCollides(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (collide) {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
}

uint32_t LayerFilter::Mask(int layer) const {
    return layer >= 0 && layer < 32 ? masks_[layer] : 0;
}

// Goes bit by bit through SetCollides so that the other layers' rows follow.
void LayerFilter::SetMask(int layer, uint32_t mask) {
    if (layer < 0 || layer >= 32) return;
    for (int j = 0; j < 32; ++j)
        SetCollides(layer, j, (mask >> j) & 1u);
}

b2Filter LayerFilter::Make(int layer, BodyKind kind) {
    b2Filter f;
    f.categoryBits = static_cast<uint16_t>(ClampLayer(layer));
    f.maskBits = kind;
    // ShouldCollide replaces Box2D's own rule and does not read the group.
    f.groupIndex = 0;
    return f;
}

}  // namespace engine
