/*
 * Fills the card bar before a battle and lets the player start the fight. UpdateCardsShow opens
 * both views, builds chosen_ from the player's data and labels the slots. StartGame then sets a
 * flag on GameProgressManager instead of starting the battle itself. The two AllCards methods
 * later switch the bar between lit and dim, using chosen_ to tell filled slots from empty ones.
 */
#include "game/battle/standin_select_card.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/battle_links.h"
#include "game/battle/battle_ui.h"
#include "game/battle/game_progress_manager.h"
#include "game/data/data_manager.h"

engine::Handle<StandinSelectCard> StandinSelectCard::instance_;

void StandinSelectCard::OnCreate() {
    instance_ = engine::Handle<StandinSelectCard>(this);
    if (auto* v = selectingCardView.Get()) v->SetActive(false);
    if (auto* v = selectedCardView.Get()) v->SetActive(false);
}

void StandinSelectCard::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void StandinSelectCard::Start() {
    // The click handler captures a handle, not this, so a click that arrives after the component
    // is gone does nothing.
    engine::Handle<StandinSelectCard> self(this);
    battlelink::BindClick(startGameButton.Get(), [self] {
        if (StandinSelectCard* s = self.Get()) s->StartGame();
    });
}

void StandinSelectCard::UpdateCardsShow(const std::vector<int>& disableCardIDs) {
    if (auto* v = selectingCardView.Get()) v->SetActive(true);
    if (auto* v = selectedCardView.Get()) v->SetActive(true);
    open_ = true;
    // Clearing started_ lets StartGame work again each time the panel is opened.
    started_ = false;
    // The saved selection if there is one, else the first unlocked cards; forbidden ones left out.
    chosen_.clear();
    auto* dm = DataManagement::DataManager::Instance();
    // The smaller number wins: 10 slot objects and 4 bought slots give 4. Without a data manager 4
    // is assumed.
    const size_t slots = std::min(cardsBar.size(), static_cast<size_t>(dm ? dm->GetCardBarNum() : 4));
    auto allowed = [&](int id) {
        return std::find(disableCardIDs.begin(), disableCardIDs.end(), id) == disableCardIDs.end();
    };
    // Looks among the characters first, then the props, and yields null for a card that is unknown
    // or still locked.
    auto record = [dm](int id) -> const CardManagement::CardData* {
        if (!dm) return nullptr;
        if (const auto* c = dm->GetCharactersDataDic().Find(id); c && c->isUnLock) return c;
        if (const auto* p = dm->GetPropsDataDic().Find(id); p && p->isUnLock) return p;
        return nullptr;
    };
    if (dm) {
        for (int id : dm->GetSelectedCardsID())
            if (chosen_.size() < slots && allowed(id) && record(id)) chosen_.push_back(id);
        // Runs when no saved card passed the filters, and offers characters but no props.
        if (chosen_.empty())
            for (auto* c : dm->GetUnlockCharactersData())
                if (c && chosen_.size() < slots && allowed(c->id)) chosen_.push_back(c->id);
    }
    // The bar is as long as the slots the player has bought.
    if (engine::SceneObject* bar = selectedCardView.Get())
        if (auto* rt = bar->GetComponent<engine::RectTransform>())
            rt->SetSizeDelta({20 + 78.f * slots, rt->sizeDelta.y});
    // Visits slots past the limit too, so that they are hidden and lose any name from an earlier
    // call.
    for (size_t i = 0; i < cardsBar.size(); ++i) {
        engine::SceneObject* slot = cardsBar[i].Get();
        if (!slot) continue;
        slot->SetActive(i < slots);
        const char* name = "";
        if (i < chosen_.size())
            if (const auto* c = record(chosen_[i])) name = c->name.c_str();
        if (engine::Transform* label = slot->transform().GetChild(0))
            battleui::SetText(&label->gameObject(), name);
    }
    ShowSlots(false);
}

void StandinSelectCard::StartGame() {
    // Ignores clicks before the panel has been opened and repeated clicks after the first.
    if (!open_ || started_) return;
    started_ = true;
    battlelink::ButtonClickSound();
    if (GameProgressManager* gpm = GameProgressManager::Instance()) gpm->isStartGame = true;
}

void StandinSelectCard::ShowSlots(bool lit) {
    // A slot without a chosen card stays dim even when the bar is lit.
    for (size_t i = 0; i < cardsBar.size(); ++i)
        if (engine::SceneObject* slot = cardsBar[i].Get())
            battleui::SetTint(slot, lit && i < chosen_.size() ? battleui::kCardLit : battleui::kCardDim);
}

void StandinSelectCard::AllCardsToEnableState() {
    enabled_ = true;
    ShowSlots(true);
}

void StandinSelectCard::AllCardsToDisableState() {
    enabled_ = false;
    ShowSlots(false);
}

LW_REGISTER(StandinSelectCard) {
    t.Field("selectingCardView", &StandinSelectCard::selectingCardView);
    t.Field("selectedCardView", &StandinSelectCard::selectedCardView);
    t.Field("startGameButton", &StandinSelectCard::startGameButton);
    t.Field("cardsBar", &StandinSelectCard::cardsBar);
    t.Method("StartGame", &StandinSelectCard::StartGame);
}
