/*
 * Runs a battle card through three states: cooling down, waiting for money and ready. Initialize
 * finds the card's parts by child position, copies cooldown and price from the data and starts the
 * first cooldown. From then on Update moves between states by time and money, and each transition
 * sets the matching pictures. TransitionToCooling is also registered by name and restarts the
 * cycle.
 */
#include "game/cards/card.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/card_data.h"
#include "game/economy/money_manager.h"

namespace CardManagement {
namespace {
engine::SceneObject* ChildAt(const engine::Transform& t, int i) {
    engine::Transform* c = t.GetChild(i);
    return c ? &c->gameObject() : nullptr;
}
void Show(const engine::Handle<engine::SceneObject>& h, bool on) {
    if (engine::SceneObject* o = h.Get()) o->SetActive(on);
}
int Money() {
    const MoneyManager* m = MoneyManager::Instance();
    // Without a money manager the card sees 0, so one with a positive price stays in WaitMoney.
    return m ? m->AmountOfMoney() : 0;
}
}  // namespace

void Card::Initialize(const CardData& data, int placeModeIndex) {
    // Expected children: 0 holds the drag and click variants, 1 is the gray picture, 2 the price,
    // 3 the veil.
    engine::SceneObject* holder = ChildAt(transform(), 0);
    engine::SceneObject* drag = holder ? ChildAt(holder->transform(), 0) : nullptr;
    engine::SceneObject* click = holder ? ChildAt(holder->transform(), 1) : nullptr;
    // Mode 1 picks the click variant and every other value the drag variant; the one not picked is
    // hidden.
    engine::SceneObject* light = placeModeIndex == 1 ? click : drag;
    engine::SceneObject* other = placeModeIndex == 1 ? drag : click;
    if (other) other->SetActive(false);
    cardLight.Reset(light);
    cardGray.Reset(ChildAt(transform(), 1));
    engine::SceneObject* priceObj = ChildAt(transform(), 2);
    price.Reset(priceObj ? priceObj->GetComponent<engine::Text>() : nullptr);
    engine::SceneObject* veil = ChildAt(transform(), 3);
    cardMask.Reset(veil ? veil->GetComponent<engine::Image>() : nullptr);
    cdTime = static_cast<float>(data.place_CD);
    needAmountOfMoney = data.price;
    if (engine::Text* t = price.Get()) t->SetNumber(needAmountOfMoney);
    // Must come last, as it uses the pictures, veil and cdTime set above.
    TransitionToCooling();
}

float Card::VeilFill() const {
    // Written as a negation so that zero, negative and NaN cooldowns all give an empty veil
    // instead of reaching the division.
    if (!(cdTime > 0)) return 0;
    // The veil shrinks as time passes: 2 seconds into a cooldown of 8 gives 0.75.
    return engine::Mathf::Clamp01((cdTime - cdTimer) / cdTime);
}

void Card::ShowVeil(bool on) {
    if (engine::Image* m = cardMask.Get()) {
        m->gameObject().SetActive(on);
        m->SetFillAmount(VeilFill());
    }
}

void Card::TransitionToCooling() {
    cardState = CardState::Cooling;
    cdTimer = 0;
    Show(cardLight, false);
    Show(cardGray, true);
    ShowVeil(true);
}

void Card::TransitionToWaitMoney() {
    cardState = CardState::WaitMoney;
    Show(cardLight, false);
    Show(cardGray, true);
    ShowVeil(false);
}

void Card::TransitionToReady() {
    cardState = CardState::Ready;
    Show(cardLight, true);
    Show(cardGray, false);
    ShowVeil(false);
}

void Card::Update() {
    switch (cardState) {
        case CardState::Cooling:
            cdTimer += engine::Time::deltaTime();
            if (engine::Image* m = cardMask.Get()) m->SetFillAmount(VeilFill());
            // Goes through WaitMoney even when there is enough money, so the card lights up one
            // Update later.
            if (cdTimer >= cdTime) TransitionToWaitMoney();
            break;
        case CardState::WaitMoney:
            if (Money() >= needAmountOfMoney) TransitionToReady();
            break;
        case CardState::Ready:
            // Spending elsewhere can gray a ready card again, without a new cooldown. Money equal
            // to the price keeps it ready.
            if (Money() < needAmountOfMoney) TransitionToWaitMoney();
            break;
    }
}

LW_REGISTER(Card) {
    t.Method("TransitionToCooling", &Card::TransitionToCooling);
}

}  // namespace CardManagement
