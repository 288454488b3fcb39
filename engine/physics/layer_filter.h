#pragma once
#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>

namespace engine {

// The collision matrix of the 32 layers, applied to every new pair of shapes.
// A fixture's filter data carries our own meaning: categoryBits holds its layer number and
// maskBits the kind of its body (Box2D's 16-bit masks cannot hold 32 layers).
class LayerFilter final : public b2ContactFilter {
public:
    enum BodyKind : uint16_t { kDynamic = 0, kKinematic = 1, kStatic = 2 };

    LayerFilter();  // every layer meets every layer

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collide);  // both ways
    uint32_t Mask(int layer) const;
    void SetMask(int layer, uint32_t mask);  // both ways
    void Reset();

    static b2Filter Make(int layer, BodyKind kind);
    static int LayerOf(const b2Fixture& f) { return f.GetFilterData().categoryBits & 31; }
    static bool InMask(const b2Fixture& f, uint32_t mask) { return (mask >> LayerOf(f)) & 1u; }
    static int ClampLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

private:
    uint32_t masks_[32];
};

}  // namespace engine
