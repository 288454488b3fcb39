#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class Transform;
}
class ElecticGenerator;

// The power of the battle's generator column and its gauges. The battle is lost when the power
// is gone or no generator still runs; the running generators give the level's stars.
class PowerManager : public engine::Component {
    LW_COMPONENT(PowerManager)
public:
    static PowerManager* Instance() { return instance_.Get(); }

    std::vector<engine::Handle<engine::SceneObject>> DJs;         // generators in row order
    std::vector<engine::Handle<engine::SceneObject>> powerViews;  // one fill image per generator
    int maxPower = 100;

    // Adds (validity true) or removes `value` at generator `index`; out of range does nothing.
    void UpdateElectricViews(int index, int value, bool validity);
    int GetTotalPower();
    bool GetDJ_Activeness(int djIndex) const;
    int GetActiveDJsNum() const;
    int GetLevelStarsNum() const;
    // One flag per generator; `out` is reused.
    void GetDJs(std::vector<bool>& out) const;
    void GetActiveDJs(std::vector<int>& out) const;
    void GetPowerNotFullDJs(std::vector<int>& out) const;
    engine::Transform* GetConnectPointOfDJ(int djIndex) const;

    int totalPower() const { return totalPower_; }
    const std::vector<int>& currentPower() const { return currentPower_; }
    int generatorCount() const { return static_cast<int>(currentPower_.size()); }
    bool hasDeclaredFailure() const { return failed_; }

    void OnCreate() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ElecticGenerator* Generator(int i) const;
    void Fill();
    void UpdateView(int i);

    static engine::Handle<PowerManager> instance_;
    std::vector<int> currentPower_;
    int totalPower_ = 0;
    bool failed_ = false;
};
