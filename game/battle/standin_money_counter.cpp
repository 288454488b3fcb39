/*
 * Holds the battle money as one clamped integer and writes it to a text object. Start picks the
 * opening amount, then refreshes the display. Code that changes amountOfMoney directly must call
 * UpdateAmountOfMoney afterwards, since that both limits the value and redraws it.
 */
#include "game/battle/standin_money_counter.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "game/battle/battle_ui.h"
#include "game/data/data_manager.h"

engine::Handle<StandinMoneyCounter> StandinMoneyCounter::instance_;

void StandinMoneyCounter::OnCreate() {
    instance_ = engine::Handle<StandinMoneyCounter>(this);
}

void StandinMoneyCounter::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void StandinMoneyCounter::Start() {
    ResetAmountOfMoney();
    UpdateAmountOfMoney();
}

void StandinMoneyCounter::ResetAmountOfMoney() {
    int start = 100;
    if (auto* dm = DataManagement::DataManager::Instance()) start = dm->GetInitialHSNum();
    // A saved 40 becomes 100. The upper limit must not be below 100, which std::clamp requires.
    amountOfMoney = std::clamp(start, 100, DataManagement::DataStore::_intialMaxZHNum);
}

void StandinMoneyCounter::UpdateAmountOfMoney() {
    amountOfMoney = std::clamp(amountOfMoney, 0, kMaxMoney);
    battleui::SetNumber(moneyText.Get(), amountOfMoney);
}

LW_REGISTER(StandinMoneyCounter) {
    t.Field("amountOfMoney", &StandinMoneyCounter::amountOfMoney);
    t.Field("moneyText", &StandinMoneyCounter::moneyText);
}
