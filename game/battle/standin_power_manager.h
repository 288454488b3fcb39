#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

// STAND-IN until the generators of the economy subsystem exist: the power of the generator
// column, drained by walkers that reach it; the battle is lost when all of it is gone, and
// the running generators give the stars. Replace with PowerManager.
class StandinPowerManager : public engine::Component {
    LW_COMPONENT(StandinPowerManager)
public:
    static StandinPowerManager* Instance() { return instance_.Get(); }

    int maxPower = 100;
    std::vector<engine::Handle<engine::SceneObject>> DJs;  // generator objects in row order

    // Subtracts `amount` from generator `index` (range-checked); may end the battle.
    void Drain(int index, int amount);
    bool IsRunning(int index) const;
    int GetLevelStarsNum() const;
    const std::vector<int>& currentPower() const { return currentPower_; }
    int totalPower() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    static engine::Handle<StandinPowerManager> instance_;
    std::vector<int> currentPower_;
    bool failed_ = false;
};
