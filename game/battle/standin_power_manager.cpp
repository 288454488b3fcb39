/*
 * Tracks the remaining power of each generator and turns it into the battle's outcome.
 * currentPower_ runs parallel to DJs, so one index names both a generator object and its power.
 * Drain lowers an entry, darkens the object at zero and reports failure when the total is gone;
 * GetLevelStarsNum rates the same entries.
 */
#include "game/battle/standin_power_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/game_progress_manager.h"

engine::Handle<StandinPowerManager> StandinPowerManager::instance_;

void StandinPowerManager::OnCreate() {
    instance_ = engine::Handle<StandinPowerManager>(this);
    // Sizes the array once, so a generator added to DJs later has no entry and Drain ignores its
    // index.
    currentPower_.assign(DJs.size(), maxPower);
}

void StandinPowerManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

bool StandinPowerManager::IsRunning(int index) const {
    return index >= 0 && static_cast<size_t>(index) < currentPower_.size() && currentPower_[index] > 0;
}

int StandinPowerManager::totalPower() const {
    int sum = 0;
    for (int p : currentPower_)
        sum += p;
    return sum;
}

void StandinPowerManager::Drain(int index, int amount) {
    if (index < 0 || static_cast<size_t>(index) >= currentPower_.size() || amount <= 0) return;
    int& p = currentPower_[static_cast<size_t>(index)];
    p = std::clamp(p - amount, 0, maxPower);
    if (p == 0)
        if (engine::SceneObject* g = DJs[static_cast<size_t>(index)].Get()) {
            // Dark for the rest of the battle: the dark picture, no powered effect.
            if (auto* sr = g->GetComponent<engine::SpriteRenderer>()) sr->SetSprite("Generator_Dark");
            if (engine::Transform* powered = g->transform().GetChild(3))
                powered->gameObject().SetActive(false);
        }
    // failed_ limits the report to one GameFailure call, even if empty generators are drained
    // again.
    if (totalPower() <= 0 && !failed_) {
        failed_ = true;
        if (GameProgressManager* gpm = GameProgressManager::Instance()) gpm->GameFailure();
    }
}

int StandinPowerManager::GetLevelStarsNum() const {
    const int n = static_cast<int>(
        std::count_if(currentPower_.begin(), currentPower_.end(), [](int p) { return p > 0; }));
    const int all = static_cast<int>(currentPower_.size());
    if (all == 0) return 0;
    // Tested before the fixed counts: 3 of 3 running gives 3 stars, while 3 of 5 gives 1.
    if (n == all) return 3;
    if (n >= 4) return 2;
    if (n == 2 || n == 3) return 1;
    return 0;
}

LW_REGISTER(StandinPowerManager) {
    t.Field("maxPower", &StandinPowerManager::maxPower);
    t.Field("DJs", &StandinPowerManager::DJs);
}
