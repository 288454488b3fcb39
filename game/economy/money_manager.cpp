/*
 * Holds the battle's money, keeps it between 0 and kMaxMoney and shows it in the label. Start sets
 * the opening amount from the saved data, and every later change passes through
 * UpdateAmountOfMoney, which clamps and redraws. It also turns the label's place on screen into
 * the world point that pickups fly to.
 */
#include "game/economy/money_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"

engine::Handle<MoneyManager> MoneyManager::instance_;

void MoneyManager::OnCreate() {
    instance_ = engine::Handle<MoneyManager>(this);
    FindCounterPosition();
}

void MoneyManager::OnDestroy() {
    // Cleared only if it still points here, so a late destruction does not drop a newer manager.
    if (instance_.Get() == this) instance_.Reset();
}

void MoneyManager::Start() {
    FindCounterPosition();  // the layout is done by now
    ResetAmountOfMoney();
    UpdateAmountOfMoney();
}

void MoneyManager::FindCounterPosition() {
    engine::SceneObject* label = moneyText.Get();
    engine::Camera* cam = engine::Camera::main();
    if (!label || !cam) return;
    engine::Vec2 screen{label->transform().position().x, label->transform().position().y};
    // A UI label is measured by the centre of its screen rectangle; without one, its position is
    // taken as screen coordinates.
    if (auto* rt = label->GetComponent<engine::RectTransform>()) screen = rt->screenRect().center();
    const engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    moneyTextPosition = {w.x, w.y};
}

void MoneyManager::ResetAmountOfMoney() {
    int start = kMinStart;
    if (auto* dm = DataManagement::DataManager::Instance()) start = dm->GetInitialHSNum();
    // Without a DataManager the battle starts with kMinStart.
    amountOfMoney = std::clamp(start, kMinStart, DataManagement::DataStore::_intialMaxZHNum);
}

void MoneyManager::UpdateAmountOfMoney() {
    amountOfMoney = std::clamp(amountOfMoney, 0, kMaxMoney);
    if (engine::SceneObject* label = moneyText.Get())
        if (auto* t = label->GetComponent<engine::Text>()) t->SetNumber(amountOfMoney);
}

void MoneyManager::IncreaseMoney(int amount) {
    // Compares with the room left instead of adding first, so a huge amount cannot overflow. If
    // kMaxMoney were 1000, 980 plus 50 would find 20 left and stop at 1000.
    if (amount > 0) amountOfMoney = amount >= kMaxMoney - amountOfMoney ? kMaxMoney : amountOfMoney + amount;
    UpdateAmountOfMoney();
}

void MoneyManager::DecreaseMoney(int amount) {
    // Stops at zero when the amount exceeds what is held; use TryPay where a shortfall must refuse
    // the purchase.
    if (amount > 0) amountOfMoney = amount >= amountOfMoney ? 0 : amountOfMoney - amount;
    UpdateAmountOfMoney();
}

bool MoneyManager::TryPay(int amount) {
    // A refused payment changes nothing. A price of zero succeeds, and a negative one is refused.
    if (amount < 0 || amountOfMoney < amount) return false;
    DecreaseMoney(amount);
    return true;
}

LW_REGISTER(MoneyManager) {
    t.Field("moneyText", &MoneyManager::moneyText);
    t.Field("amountOfMoney", &MoneyManager::amountOfMoney);
    t.Method("ResetAmountOfMoney", &MoneyManager::ResetAmountOfMoney);
    t.Method("UpdateAmountOfMoney", &MoneyManager::UpdateAmountOfMoney);
}
