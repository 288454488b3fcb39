/*
 * Runs the card selection screen, from the unlocked cards to the ids saved for battle.
 * UpdateCardsShow opens it, rebuilds slots and buttons when their numbers change, and puts the
 * saved selection back; buttons then call ReserveSlot and AddCard, and StartGame writes the result
 * to DataManager. cardsBar and slotCards_ run in parallel, one entry per slot, while selectedCards
 * lists the chosen cards without order by slot. Code that adds or removes a card must keep
 * slotCards_, selectedCards and the button's own flag in step.
 */
#include "game/cards/select_card_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/game_progress_manager.h"
#include "game/cards/card_template.h"
#include "game/cards/select_card_button.h"
#include "game/cards/select_skill_manager.h"
#include "game/data/character_data.h"
#include "game/data/data_manager.h"
#include "game/data/prop_data.h"
#include "game/sound/sound_manager.h"

namespace CardManagement {

// Set in OnCreate and cleared in OnDestroy.
engine::Handle<SelectCardManager> SelectCardManager::instance_;

namespace {
// An empty handle gives null, so a missing container means instantiating without a parent.
engine::Transform* TransformOf(const engine::Handle<engine::SceneObject>& h) {
    engine::SceneObject* o = h.Get();
    return o ? &o->transform() : nullptr;
}
// Accepts null, so a failed instantiation can be passed straight in.
void DestroyDetached(engine::SceneObject* o) {
    if (!o) return;
    // Destroy is deferred: take it out of its parent now so counts and searches never see it.
    o->SetActive(false);
    o->transform().SetParent(nullptr, false);
    engine::Destroy(o);
}
}  // namespace

void SelectCardManager::OnCreate() {
    instance_ = engine::Handle<SelectCardManager>(this);
    if (engine::SceneObject* b = startGameButton.Get())
        if (auto* btn = b->GetComponent<engine::Button>()) btn->SetInteractable(false);
    selectedCardObjectList.clear();
    SetVisible(selectingCardView, false);
    SetVisible(selectedCardView, false);
    SetVisible(mianCharacterShowView, false);
    // The designed colours and text are read before any hint is shown, because fading and messages
    // overwrite them on the live objects.
    if (engine::SceneObject* h = hintPanel.Get()) {
        background.Reset(h->GetComponent<engine::Image>());
        if (engine::Transform* c = h->transform().GetChild(0))
            hintInfo.Reset(c->gameObject().GetComponent<engine::Text>());
        if (engine::Image* bg = background.Get()) backgroundColor = bg->color;
        if (engine::Text* t = hintInfo.Get()) {
            infoColor = t->color;
            designedHint_ = t->GetText();
        }
        h->SetActive(false);
    }
    // Listeners capture a handle, so a click after this manager is gone does nothing.
    engine::Handle<SelectCardManager> self(this);
    if (engine::SceneObject* b = startGameButton.Get())
        if (auto* btn = b->GetComponent<engine::Button>())
            btn->onClick.AddListener([self] {
                if (SelectCardManager* m = self.Get()) m->StartGame();
            });
    if (engine::SceneObject* b = clearButton.Get())
        if (auto* btn = b->GetComponent<engine::Button>())
            btn->onClick.AddListener([self] {
                if (SelectCardManager* m = self.Get()) m->RemoveAllCards();
            });
    cardsBar.reserve(kMaxSlots);
    slotCards_.reserve(kMaxSlots);
    selectedCards.reserve(kMaxSlots);
}

void SelectCardManager::OnDestroy() {
    // A newer manager may have taken the instance over already; then it is left alone.
    if (instance_.Get() == this) instance_.Reset();
}

// Polled each frame, so code that changes selectedCards need not refresh the start button itself.
void SelectCardManager::Update() {
    if (engine::SceneObject* b = startGameButton.Get())
        if (auto* btn = b->GetComponent<engine::Button>())
            btn->SetInteractable(!started_ && !selectedCards.empty());
}

void SelectCardManager::SetVisible(engine::Handle<engine::SceneObject>& h, bool on) {
    if (engine::SceneObject* o = h.Get()) o->SetActive(on);
}

// Places an item in a grid that grows right and down from the parent's top left corner. With 6 per
// row, cell {84, 104} and origin {12, -12}, index 8 is column 2, row 1 and lands at x 12 + 168 =
// 180, y -12 - 104 = -116. perRow must not be zero.
void SelectCardManager::LayOut(engine::SceneObject* obj, int index, int perRow, engine::Vec2 cell,
                               engine::Vec2 origin) {
    if (!obj) return;
    auto* rt = obj->GetComponent<engine::RectTransform>();
    if (!rt) return;
    const int col = index % perRow, row = index / perRow;
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->SetAnchoredPosition(
        {origin.x + cell.x * static_cast<float>(col), origin.y - cell.y * static_cast<float>(row)});
}

// The order matters: slots and buttons must exist before cards are moved, and forbidden ids must
// be gone before the saved list is compared with the chosen cards.
void SelectCardManager::UpdateCardsShow(const std::vector<int>& disableCardIDs) {
    auto* dm = DataManagement::DataManager::Instance();
    SetVisible(selectingCardView, true);
    SetVisible(selectedCardView, true);
    SetVisible(startGameButton, true);
    SetVisible(clearButton, true);
    // Cleared before the data check, so cards can be chosen again after an earlier battle.
    started_ = false;
    if (!dm) return;
    auto forbidden = [&](int id) {
        return std::find(disableCardIDs.begin(), disableCardIDs.end(), id) != disableCardIDs.end();
    };

    // The record may hold more slots than the screen has room for; it keeps its value.
    const int slots = std::min(dm->GetCardBarNum(), kMaxSlots);
    if (slotCount() != slots) RebuildSlots(slots);

    const auto characters = dm->GetUnlockCharactersData();
    const auto props = dm->GetUnlockPropsData();
    // Only the counts are compared. A rebuild sends every chosen card home, which leaves
    // selectedCards empty and makes the restore below run if anything is saved.
    if (selectingCards.size() != characters.size() || propButtons_.size() != props.size()) RebuildButtons();
    for (auto* list : {&selectingCards, &propButtons_})
        for (auto& h : *list)
            if (CardButton* b = h.Get()) b->SetDisabled(forbidden(b->id));

    // Forbidden cards leave the saved selection itself.
    std::vector<int>& saved = dm->GetSelectedCardsID();
    saved.erase(std::remove_if(saved.begin(), saved.end(), forbidden), saved.end());

    // On a mismatch the bar is emptied and refilled by position: saved ids {3, 7} put card 3 in
    // slot 0 and card 7 in slot 1. An id without a button leaves its slot empty, and ids beyond
    // the last slot are not placed.
    if (selectedCards.size() != saved.size()) {
        ReturnAllCardsAtOnce();
        const std::vector<int> wanted = saved;  // the live list must not change under the loop
        for (size_t i = 0; i < wanted.size() && static_cast<int>(i) < slotCount(); ++i)
            if (CardButton* b = ButtonOf(wanted[i]); b && !b->IsDisabled()) b->MoveCard(static_cast<int>(i));
    }
    // A card left disabled by the last battle is choosable again.
    AllCardsToSelectingState();
    for (auto& h : selectedCardObjectList)
        if (engine::SceneObject* o = h.Get())
            if (auto* c = o->GetComponent<CardTemplate>()) c->TransitionToSelectingState();
}

// ReturnCard edits selectedCards and slotCards_ through RemoveCard, so the loop walks the button
// lists, which it leaves alone.
void SelectCardManager::ReturnAllCardsAtOnce() {
    for (auto* list : {&selectingCards, &propButtons_})
        for (auto& h : *list)
            if (CardButton* b = h.Get(); b && b->GetIsSelected()) b->ReturnCard(true);
    // Clears whatever is left of cards that no longer have a selected button.
    selectedCards.clear();
    for (auto& s : slotCards_)
        s.Reset();
}

// Cards go home before the slots are destroyed, so no button stays marked as selected for a slot
// that is gone.
void SelectCardManager::RebuildSlots(int count) {
    ReturnAllCardsAtOnce();
    for (auto& s : cardsBar)
        DestroyDetached(s.Get());
    cardsBar.clear();
    slotCards_.clear();
    engine::Transform* parent = TransformOf(cardsBarContainer);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* slot = engine::Templates::Instantiate(cardBarTemplate.name, parent);
        // Stops at the first failure, leaving fewer slots but no holes among them.
        if (!slot) break;
        // All in one row: slot i sits at x 10 + 78 * i, so slot 2 is at 166.
        LayOut(slot, i, kMaxSlots, {78, 0}, {10, -9});
        cardsBar.emplace_back(slot);
        // An empty entry for each new slot keeps both lists the same length, which the index
        // checks depend on.
        slotCards_.emplace_back();
    }
}

// Buttons and panels are destroyed and made anew. Chosen cards are called back first, because each
// card belongs to its button.
void SelectCardManager::RebuildButtons() {
    auto* dm = DataManagement::DataManager::Instance();
    ReturnAllCardsAtOnce();
    for (auto* list : {&selectingCards, &propButtons_})
        for (auto& h : *list)
            if (CardButton* b = h.Get()) DestroyDetached(&b->gameObject());
    for (auto& c : cardsContent)
        DestroyDetached(c.Get());
    selectingCards.clear();
    propButtons_.clear();
    cardsContent.clear();
    // Without data the screen stays empty, since the old buttons are already gone.
    if (!dm) return;
    int index = 0;
    for (CharacterData* data : dm->GetUnlockCharactersData()) {
        if (!data) continue;
        engine::SceneObject* o = engine::Templates::Instantiate(
            cardButtonTemplate.name, TransformOf(selectingCharacterCardsContainer));
        CardButton* b = o ? o->GetComponent<CardButton>() : nullptr;
        if (!b) {
            DestroyDetached(o);
            continue;
        }
        // The index advances only for a button that was really made, so skipped entries leave no
        // gap in the grid.
        LayOut(o, index++, 6, {84, 104}, {12, -12});
        engine::SceneObject* panel =
            engine::Templates::Instantiate(cardContentTemplate.name, TransformOf(cardsContenContainer));
        // The panel is optional: if it cannot be made, the button still works and is given null.
        if (panel) {
            panel->transform().SetLocalPosition({0, 0, 0});
            if (engine::Transform* label = panel->transform().Find("Label"))
                if (engine::Transform* t = label->GetChild(0))
                    if (auto* text = t->gameObject().GetComponent<engine::Text>()) text->SetText(data->name);
            if (engine::Transform* icon = panel->transform().Find("Icon"))
                if (engine::Transform* i = icon->GetChild(0))
                    if (auto* img = i->gameObject().GetComponent<engine::Image>())
                        img->SetSprite(data->contentIcon.empty() ? data->icon : data->contentIcon);
            if (auto* skills = panel->GetComponent<SelectSkillManager>())
                skills->Initialize(*data, skillButtonTemplate);
            // Hidden until ShowTargetCardContent picks it.
            panel->SetActive(false);
            cardsContent.emplace_back(panel);
        }
        b->Initialize(*data, characterCardTemplate, panel);
        selectingCards.emplace_back(b);
    }
    // Props have their own container, so their grid starts again at the top left.
    index = 0;
    for (PropData* data : dm->GetUnlockPropsData()) {
        if (!data) continue;
        engine::SceneObject* o =
            engine::Templates::Instantiate(cardButtonTemplate.name, TransformOf(selectingPropCardsContainer));
        CardButton* b = o ? o->GetComponent<CardButton>() : nullptr;
        if (!b) {
            DestroyDetached(o);
            continue;
        }
        LayOut(o, index++, 6, {84, 104}, {12, -12});
        b->Initialize(*data, propCardTemplate, nullptr);  // a prop has no description panel
        propButtons_.emplace_back(b);
    }
}

// Closes the screen without touching the saved ids, so the next UpdateCardsShow can put the same
// cards back. The fade is stopped first, as the panel it works on is hidden here.
void SelectCardManager::ResetCardsShow() {
    StopRoutine("Hint");
    ReturnAllCardsAtOnce();
    started_ = false;
    SetVisible(selectingCardView, false);
    SetVisible(selectedCardView, false);
    SetVisible(mianCharacterShowView, false);
    if (engine::SceneObject* h = hintPanel.Get()) h->SetActive(false);
}

// Characters are searched before props, so an id present in both gives the character's button.
// Null when no button has the id.
CardButton* SelectCardManager::ButtonOf(int id) const {
    for (const auto* list : {&selectingCards, &propButtons_})
        for (const auto& h : *list)
            if (CardButton* b = h.Get(); b && b->id == id) return b;
    return nullptr;
}

// The lowest slot whose object is alive and which holds no live card: with slots 0 and 1 taken and
// 2 empty the answer is 2. A full bar gives -1.
int SelectCardManager::FreeSlotIndex() const {
    for (size_t i = 0; i < cardsBar.size(); ++i)
        if (cardsBar[i].Get() && !slotCards_[i].Get()) return static_cast<int>(i);
    return -1;
}

// cardBar is written in both cases and is null when the result is false.
bool SelectCardManager::TryGetOneCardBar(engine::Transform*& cardBar) const {
    const int i = FreeSlotIndex();
    cardBar = i >= 0 ? SlotTransform(i) : nullptr;
    return cardBar != nullptr;
}

// Out of range indexes give null, so the -1 of FreeSlotIndex may be passed on.
engine::Transform* SelectCardManager::SlotTransform(int index) const {
    if (index < 0 || index >= slotCount()) return nullptr;
    return TransformOf(cardsBar[static_cast<size_t>(index)]);
}

CardTemplate* SelectCardManager::CardInSlot(int index) const {
    if (index < 0 || index >= slotCount()) return nullptr;
    return slotCards_[static_cast<size_t>(index)].Get();
}

// All checks come before the card's old slot is released, so a failed reservation leaves the card
// where it was. A success keeps the rule of one slot per card. An occupied slot is refused even to
// the card already in it.
bool SelectCardManager::ReserveSlot(int index, CardTemplate* card) {
    if (!card || index < 0 || index >= slotCount() || slotCards_[static_cast<size_t>(index)].Get())
        return false;
    ReleaseSlotOf(card);
    slotCards_[static_cast<size_t>(index)].Reset(card);
    return true;
}

void SelectCardManager::ReleaseSlotOf(const CardTemplate* card) {
    for (auto& s : slotCards_)
        if (s.Get() == card) s.Reset();
}

// Shows the matching panel and hides the others; null, as for a prop, hides them all.
void SelectCardManager::ShowTargetCardContent(engine::SceneObject* cardContent) {
    SetVisible(mianCharacterShowView, true);
    for (auto& c : cardsContent)
        if (engine::SceneObject* o = c.Get()) o->SetActive(o == cardContent);
}

// Like the two methods below, this reaches chosen cards only; cards still at their buttons keep
// their state.
void SelectCardManager::AllCardsToEnableState() {
    for (auto& h : selectedCards)
        if (CardTemplate* c = h.Get()) c->TransitionToEnableState();
}

void SelectCardManager::AllCardsToSelectingState() {
    for (auto& h : selectedCards)
        if (CardTemplate* c = h.Get()) c->TransitionToSelectingState();
}

void SelectCardManager::AllCardsToDisableState() {
    for (auto& h : selectedCards)
        if (CardTemplate* c = h.Get()) c->TransitionToDisableState();
}

// Duplicates are ignored, because UpdateCardsShow compares this list's length with the saved ids.
void SelectCardManager::AddCard(CardTemplate* card) {
    if (!card) return;
    for (auto& h : selectedCards)
        if (h.Get() == card) return;
    selectedCards.emplace_back(card);
}

// Drops both records of the card, its slot and its list entry. A card that is in neither changes
// nothing.
void SelectCardManager::RemoveCard(CardTemplate* card) {
    ReleaseSlotOf(card);
    selectedCards.erase(
        std::remove_if(selectedCards.begin(), selectedCards.end(),
                       [card](const engine::Handle<CardTemplate>& h) { return h.Get() == card; }),
        selectedCards.end());
}

// Does nothing once the battle has started.
void SelectCardManager::RemoveAllCards() {
    if (started_) return;
    // Walks the slots by index because ReturnCard calls back into RemoveCard. That empties slot
    // entries without resizing the list, whereas selectedCards loses elements during the loop.
    for (size_t i = 0; i < slotCards_.size(); ++i) {
        CardTemplate* card = slotCards_[i].Get();
        if (!card) continue;
        if (CardButton* b = ButtonOf(card->id)) b->ReturnCard(false);
    }
    // Catches cards whose button was not found above.
    selectedCards.clear();
    for (auto& s : slotCards_)
        s.Reset();
    // The saved ids go too, or the next UpdateCardsShow would bring the cards back.
    if (auto* dm = DataManagement::DataManager::Instance()) dm->ClearSelectedCardsID();
}

// Only the first successful call counts; started_ turns later clicks away. An empty selection
// shows a hint and leaves the screen usable.
void SelectCardManager::StartGame() {
    if (started_) return;
    if (selectedCards.empty()) {
        ShowHint("请先选择至少一张卡片");
        return;
    }
    started_ = true;
    if (SoundManager* s = SoundManager::Instance()) s->ButtonClickClip();
    if (GameProgressManager* g = GameProgressManager::Instance()) g->isStartGame = true;
    SetVisible(mianCharacterShowView, false);
    SetVisible(startGameButton, false);
    SetVisible(clearButton, false);
    // The ids are read from the slots, not from selectedCards, so they are saved in bar order.
    // Slots holding 5, nothing and 9 give {5, 9}, which a later restore puts in slots 0 and 1.
    std::vector<int> ids;
    ids.reserve(slotCards_.size());
    for (auto& s : slotCards_)
        if (CardTemplate* c = s.Get()) {
            c->TransitionToDisableState();
            ids.push_back(c->id);
        }
    if (auto* dm = DataManagement::DataManager::Instance()) {
        // The new ids are in place before UpdatePlayerData is called.
        dm->ClearSelectedCardsID();
        dm->SetSelectedCardsID(ids);
        dm->UpdatePlayerData();
    }
}

void SelectCardManager::ShowHint() {
    // An empty message selects the text the panel was designed with.
    ShowHint({});
}

void SelectCardManager::ShowHint(std::string_view message) {
    // A fade still running would dim and hide the new hint too early.
    StopRoutine("Hint");
    engine::SceneObject* h = hintPanel.Get();
    if (!h) return;
    if (engine::Text* t = hintInfo.Get())
        t->SetText(message.empty() ? std::string_view(designedHint_) : message);
    h->SetActive(true);
    SetHintAlpha(1);
    // With this object inactive no fade is started, so the panel is hidden at once instead of
    // being left on screen.
    if (gameObject().activeInHierarchy())
        StartRoutine("Hint", FadeHint());
    else
        h->SetActive(false);
}

// Scales the designed alpha instead of replacing it: a designed 0.8 at a = 0.5 shows as 0.4.
// Starting from the stored colour each time keeps repeated steps from multiplying up.
void SelectCardManager::SetHintAlpha(float a) {
    if (engine::Image* bg = background.Get()) {
        bg->color = backgroundColor;
        bg->color.a = backgroundColor.a * a;
    }
    if (engine::Text* t = hintInfo.Get()) {
        t->color = infoColor;
        t->color.a = infoColor.a * a;
    }
}

// Holds the hint for waitTime, then fades it in a straight line over duration. With a duration of
// 2, half a second into the fade gives 1 - 0.5 / 2 = 0.75. A duration of zero skips the loop, so
// nothing is divided by it.
engine::Routine SelectCardManager::FadeHint() {
    co_await engine::Wait(waitTime);
    float elapsed = 0;
    while (elapsed < duration) {
        SetHintAlpha(1 - elapsed / duration);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The loop ends without drawing the last step, so full transparency is set here.
    SetHintAlpha(0);
    if (engine::SceneObject* h = hintPanel.Get()) h->SetActive(false);
}

LW_REGISTER(SelectCardManager) {
    t.Field("selectingCardView", &SelectCardManager::selectingCardView);
    t.Field("selectedCardView", &SelectCardManager::selectedCardView);
    t.Field("mianCharacterShowView", &SelectCardManager::mianCharacterShowView);
    t.Field("clearButton", &SelectCardManager::clearButton);
    t.Field("startGameButton", &SelectCardManager::startGameButton);
    t.Field("cardButtonTemplate", &SelectCardManager::cardButtonTemplate);
    t.Field("characterCardTemplate", &SelectCardManager::characterCardTemplate);
    t.Field("propCardTemplate", &SelectCardManager::propCardTemplate);
    t.Field("cardContentTemplate", &SelectCardManager::cardContentTemplate);
    t.Field("skillButtonTemplate", &SelectCardManager::skillButtonTemplate);
    t.Field("cardBarTemplate", &SelectCardManager::cardBarTemplate);
    t.Field("selectingCharacterCardsContainer", &SelectCardManager::selectingCharacterCardsContainer);
    t.Field("selectingPropCardsContainer", &SelectCardManager::selectingPropCardsContainer);
    t.Field("cardsBarContainer", &SelectCardManager::cardsBarContainer);
    t.Field("cardsContenContainer", &SelectCardManager::cardsContenContainer);
    t.Field("hintPanel", &SelectCardManager::hintPanel);
    t.Field("selectedCardObjectList", &SelectCardManager::selectedCardObjectList);
    t.Field("waitTime", &SelectCardManager::waitTime);
    t.Field("duration", &SelectCardManager::duration);
    t.Method("RemoveAllCards", &SelectCardManager::RemoveAllCards);
    t.Method("StartGame", &SelectCardManager::StartGame);
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    t.Method("ShowHint", static_cast<void (SelectCardManager::*)()>(&SelectCardManager::ShowHint));
    t.Method("AllCardsToEnableState", &SelectCardManager::AllCardsToEnableState);
    t.Method("AllCardsToDisableState", &SelectCardManager::AllCardsToDisableState);
}

}  // namespace CardManagement
