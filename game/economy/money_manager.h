#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

// The in-battle money counter. One per battle scene; collected pickups fly to its label.
class MoneyManager : public engine::Component {
    LW_COMPONENT(MoneyManager)
public:
    static constexpr int kMaxMoney = 99999;
    static constexpr int kMinStart = 100;
    static MoneyManager* Instance() { return instance_.Get(); }

    engine::Handle<engine::SceneObject> moneyText;  // carries the label's Text
    engine::Vec2 moneyTextPosition{};               // world point of the counter
    int amountOfMoney = 100;

    int AmountOfMoney() const { return amountOfMoney; }
    void SetAmountOfMoney(int v) { amountOfMoney = v; }
    void ResetAmountOfMoney();
    void UpdateAmountOfMoney();
    // Saturates at the cap, never wraps; negative amounts add nothing.
    void IncreaseMoney(int amount);
    void DecreaseMoney(int amount);
    // Pays `amount` only if all of it is there: false and nothing taken otherwise.
    bool TryPay(int amount);

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindCounterPosition();
    static engine::Handle<MoneyManager> instance_;
};
