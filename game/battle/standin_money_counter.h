#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

// STAND-IN until the battle money of the economy subsystem exists: the counter of the
// operation panel, starting at the saved starting money. Replace with MoneyManager.
class StandinMoneyCounter : public engine::Component {
    LW_COMPONENT(StandinMoneyCounter)
public:
    static constexpr int kMaxMoney = 99999;
    static StandinMoneyCounter* Instance() { return instance_.Get(); }

    int amountOfMoney = 100;
    engine::Handle<engine::SceneObject> moneyText;

    int AmountOfMoney() const { return amountOfMoney; }
    void ResetAmountOfMoney();
    void UpdateAmountOfMoney();

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Handle<StandinMoneyCounter> instance_;
};
