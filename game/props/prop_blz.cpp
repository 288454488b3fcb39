/*
 * Keeps one shared list of placed rods and turns strikes into power. Initialize enters a rod at
 * placement, ResetState takes it out, and PlacedRods exposes the list for reading. ChargeDJs works
 * apart from the list, through PowerManager.
 */
#include "game/props/prop_blz.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/economy/power_manager.h"

namespace PropManagement {

std::vector<engine::Handle<Prop_BLZ>>& Prop_BLZ::Registry() {
    static std::vector<engine::Handle<Prop_BLZ>> rods = [] {
        std::vector<engine::Handle<Prop_BLZ>> v;
        v.reserve(80);  // a whole board of rods
        return v;
    }();
    // Callers of PlacedRods get this same live vector, so placing or removing a rod while they
    // loop over it can invalidate their iterators.
    return rods;
}

const std::vector<engine::Handle<Prop_BLZ>>& Prop_BLZ::PlacedRods() {
    return Registry();
}

void Prop_BLZ::Register() {
    auto& rods = Registry();
    // Rods of an earlier battle or an earlier life read empty: their places are reused.
    std::erase_if(rods, [this](const engine::Handle<Prop_BLZ>& h) { return !h || h.Get() == this; });
    // The rod's own entry was erased just above, so initializing it twice still leaves it listed
    // once.
    rods.push_back(engine::LifeHandle(this));
}

void Prop_BLZ::Unregister() {
    std::erase_if(Registry(), [this](const engine::Handle<Prop_BLZ>& h) {
        Prop_BLZ* p = h.Get();
        return !p || p == this;
    });
}

void Prop_BLZ::Initialize() {
    Register();
}

void Prop_BLZ::ResetState() {
    StopAllRoutines();
    CancelInvoke();
    Unregister();
}

engine::Vec3 Prop_BLZ::GetLinkPoint() const {
    if (const engine::SceneObject* p = linkPoint.Get()) return p->transform().position();
    return transform().position();
}

void Prop_BLZ::ChargeDJs() {
    PowerManager* pm = PowerManager::Instance();
    if (!pm) return;
    pm->GetPowerNotFullDJs(notFull_);
    // Past this point the list has at least one entry, so the random index is valid. The value
    // picked is the entry itself, not its position in the list.
    if (notFull_.empty()) return;
    const int pick =
        notFull_[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(notFull_.size())))];
    pm->UpdateElectricViews(pick, kChargePerStrike, true);
}

LW_REGISTER(Prop_BLZ) {
    t.Base<Prop>();
    t.Field("linkPoint", &Prop_BLZ::linkPoint);
    t.Method("ChargeDJs", &Prop_BLZ::ChargeDJs);
}

}  // namespace PropManagement
