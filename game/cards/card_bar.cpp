/*
 * Fills a row of slots with cards built from data records and then drives those cards as a group.
 * Build puts each new card under a slot, and later calls find it again by searching the slot's
 * children, so no separate card list has to be kept in step. The battle-wide switches walk the
 * slots in the same way. The refusal hint is shown directly and hidden by a routine after a delay.
 */
#include "game/cards/card_bar.h"

#include "engine/core/scene_object.h"
#include "engine/resources/templates.h"
#include "engine/ui/toggle_group.h"
#include "game/cards/card_template.h"
#include "game/cards/card_templates.h"
#include "game/data/data_manager.h"

namespace CardManagement {

engine::Handle<CardBar> CardBar::instance_;

void CardBar::OnCreate() {
    instance_ = engine::Handle<CardBar>(this);
    if (engine::SceneObject* h = hint.Get()) h->SetActive(false);
    auto* group = GetComponent<engine::ToggleGroup>();
    if (!group) group = gameObject().AddComponent<engine::ToggleGroup>();
    group->allowSwitchOff = true;
}

void CardBar::OnDestroy() {
    // Only the bar that is registered clears the reference: if a newer bar has taken over,
    // destroying the old one must not unregister it.
    if (instance_.Get() == this) instance_.Reset();
}

engine::ToggleGroup* CardBar::toggleGroup() const {
    return GetComponent<engine::ToggleGroup>();
}

CardTemplate* CardBar::CardAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    engine::SceneObject* s = slots[static_cast<size_t>(slot)].Get();
    if (!s) return nullptr;
    // A card in flight hangs under the top layer instead of its slot, so its slot counts as empty
    // until it lands.
    for (engine::Transform* ch : s->transform().children())
        if (auto* c = ch->gameObject().GetComponent<CardTemplate>()) return c;
    return nullptr;
}

int CardBar::cardCount() const {
    int n = 0;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (CardAt(i)) ++n;
    return n;
}

// `made` is both the count and the next slot, so a skipped id leaves no gap: with ids 7, 99, 8 and
// no record for 99, the cards of 7 and 8 take slots 0 and 1 and the result is 2.
int CardBar::Build(const std::vector<int>& ids, int placeModeIndex) {
    cardtemplates::Ensure();
    auto* dm = DataManagement::DataManager::Instance();
    if (!dm) return 0;
    int made = 0;
    for (int id : ids) {
        if (made >= static_cast<int>(slots.size())) break;
        const CardData* data = dm->GetCharactersDataDic().Find(id);
        if (!data) data = dm->GetPropsDataDic().Find(id);
        engine::SceneObject* slot = slots[static_cast<size_t>(made)].Get();
        if (!data || !slot) continue;
        engine::SceneObject* obj = engine::Templates::Instantiate(cardtemplates::kCard, &slot->transform());
        if (!obj) break;
        auto* card = obj->GetComponent<CardTemplate>();
        card->Initialize(*data, placeModeIndex);
        card->MoveCard(&slot->transform());
        ++made;
    }
    return made;
}

void CardBar::AllCardsToEnableState() {
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (CardTemplate* c = CardAt(i)) c->TransitionToEnableState();
}

void CardBar::AllCardsToDisableState() {
    // The battle is over: no card may place or pay from here on.
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (CardTemplate* c = CardAt(i)) c->TransitionToDisableState();
}

void CardBar::ShowHint() {
    engine::SceneObject* h = hint.Get();
    if (!h) return;
    h->SetActive(true);
    // A second refusal restarts the wait, so the earlier routine cannot hide the hint too soon.
    StopRoutine("HideHint");
    if (gameObject().activeInHierarchy()) StartRoutine("HideHint", HideHintLater());
}

engine::Routine CardBar::HideHintLater() {
    co_await engine::WaitRealtime(kHintTime);
    if (engine::SceneObject* h = hint.Get()) h->SetActive(false);
}

LW_REGISTER(CardBar) {
    t.Field("slots", &CardBar::slots);
    t.Field("hint", &CardBar::hint);
    t.Method("AllCardsToEnableState", &CardBar::AllCardsToEnableState);
    t.Method("AllCardsToDisableState", &CardBar::AllCardsToDisableState);
}

}  // namespace CardManagement
