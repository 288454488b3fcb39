#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/props/prop.h"

namespace PropManagement {

// The lightning rod: draws the storm's strikes to its tip and turns each into generator power.
// It stays on its cell until removed.
class Prop_BLZ : public Prop {
    LW_COMPONENT(Prop_BLZ)
public:
    static constexpr int kChargePerStrike = 5;

    engine::Handle<engine::SceneObject> linkPoint;  // where the lightning strikes

    Prop_BLZ() { notFull_.reserve(8); }
    Prop_BLZ(const Prop_BLZ& o) : Prop(o), linkPoint(o.linkPoint) { notFull_.reserve(8); }

    void Initialize() override;
    void ResetState() override;

    // World position of the tip (the rod's own position when it has none).
    engine::Vec3 GetLinkPoint() const;
    // Gives one generator that is not full, picked at random, its share of the strike.
    void ChargeDJs();

    // The rods standing on the board now, for the storm to aim at. Entries are life handles:
    // a rod parked by any route reads empty even before it has unregistered.
    static const std::vector<engine::Handle<Prop_BLZ>>& PlacedRods();

private:
    static std::vector<engine::Handle<Prop_BLZ>>& Registry();
    void Register();
    void Unregister();
    std::vector<int> notFull_;
};

}  // namespace PropManagement
