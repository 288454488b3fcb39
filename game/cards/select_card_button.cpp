/*
 * Ties one button on the selection screen to the card it creates for itself. Initialize fills in
 * the icon and price and instantiates the card hidden under the button; choosing it reserves a
 * slot in SelectCardManager and moves the card there, and returning it undoes both. isSelected,
 * the manager's slot and the manager's selected list must change together, which is why each path
 * here updates all three.
 */
#include "game/cards/select_card_button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cards/card_template.h"
#include "game/cards/select_card_manager.h"
#include "game/data/card_data.h"
#include "game/data/data_manager.h"
#include "game/sound/sound_manager.h"

namespace CardManagement {

// The DisableInfo child is optional; without it SetDisabled only changes the button.
void CardButton::OnCreate() {
    if (engine::Transform* info = transform().Find("DisableInfo")) {
        disableInfo.Reset(&info->gameObject());
        info->gameObject().SetActive(false);
    }
}

// Relies on child order: child 0 carries the icon and child 1 the price text.
void CardButton::Initialize(const CardData& data, const engine::TemplateRef& cardTemplateRef,
                            engine::SceneObject* content) {
    id = data.id;
    cardContent.Reset(content);
    if (engine::Transform* icon = transform().GetChild(0)) {
        image.Reset(icon->gameObject().GetComponent<engine::Image>());
        if (engine::Image* img = image.Get()) {
            if (!data.icon.empty()) img->SetSprite(data.icon);
            img->color = normalColor;
        }
    }
    if (engine::Transform* price = transform().GetChild(1))
        if (auto* t = price->gameObject().GetComponent<engine::Text>()) t->SetNumber(data.price);
    // The listeners hold a handle instead of this, so a click arriving after the button is
    // destroyed finds null.
    engine::Handle<CardButton> self(this);
    if (auto* b = GetComponent<engine::Button>()) {
        // Old listeners go first, or a second Initialize would make one click select twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (CardButton* c = self.Get()) c->SelectCard();
        });
    }
    engine::SceneObject* made = engine::Templates::Instantiate(cardTemplateRef.name, &transform());
    CardTemplate* card = made ? made->GetComponent<CardTemplate>() : nullptr;
    cardTemplate.Reset(card);
    // A template without CardTemplate is destroyed again. The button remains, but with no card it
    // can never take a slot.
    if (!card) {
        if (made) engine::Destroy(made);
        return;
    }
    made->SetActive(false);
    auto* dm = DataManagement::DataManager::Instance();
    card->Initialize(data, dm ? dm->GetPlaceModeIndex() : 0);
    // A click on the card in the bar sends it home; the button and the slot must know.
    if (engine::SceneObject* sel = card->selectedState.Get())
        if (auto* b = sel->GetComponent<engine::Button>())
            b->onClick.AddListener([self] {
                if (CardButton* c = self.Get()) c->OnCardClickedInBar();
            });
}

// The slot stays -1 when the card is missing or already chosen, the battle has started or no slot
// is free; then only the plain click sounds.
void CardButton::SelectCard() {
    if (disabled_) return;
    SelectCardManager* m = SelectCardManager::Instance();
    CardTemplate* card = cardTemplate.Get();
    SoundManager* sound = SoundManager::Instance();
    const int slot = m && card && !isSelected && !m->hasStarted() ? m->FreeSlotIndex() : -1;
    // The slot is reserved before the card sets off, so another click cannot be given the same
    // one.
    if (slot >= 0 && m->ReserveSlot(slot, card)) {
        card->AddCard(m->SlotTransform(slot));
        m->AddCard(card);
        if (sound) sound->CardSelectClip();
        SetIsSelected(true);
    } else if (sound) {
        sound->ButtonClickClip();
    }
    // Runs whether or not a slot was found, so clicking a chosen card still shows its description.
    if (m) m->ShowTargetCardContent(cardContent.Get());
}

// The silent variant for restoring a saved selection: the caller names the slot and must check
// IsDisabled itself.
void CardButton::MoveCard(int slotIndex) {
    SelectCardManager* m = SelectCardManager::Instance();
    CardTemplate* card = cardTemplate.Get();
    if (!m || !card || isSelected || !m->ReserveSlot(slotIndex, card)) return;
    card->MoveCard(m->SlotTransform(slotIndex));
    m->AddCard(card);
    SetIsSelected(true);
}

void CardButton::ReturnCard(bool instant) {
    CardTemplate* card = cardTemplate.Get();
    if (!card) return;
    // Frees the slot and the list entry first, even when the card was not marked as selected.
    if (SelectCardManager* m = SelectCardManager::Instance()) m->RemoveCard(card);
    if (isSelected) {
        if (instant) {
            card->MoveCard(&transform());
            card->gameObject().SetActive(false);
        } else {
            card->RemoveCard();
        }
    }
    card->TransitionToSelectingState();
    SetIsSelected(false);
}

void CardButton::OnCardClickedInBar() {
    // CardTemplate has already started the flight home.
    if (SelectCardManager* m = SelectCardManager::Instance())
        if (CardTemplate* card = cardTemplate.Get()) m->RemoveCard(card);
    SetIsSelected(false);
}

// Form without arguments, so it can be registered by name below.
void CardButton::DisableCard() {
    SetDisabled(true);
}

// Blocks new clicks only; a card already in the bar stays there.
void CardButton::SetDisabled(bool disabled) {
    disabled_ = disabled;
    if (auto* b = GetComponent<engine::Button>()) b->SetInteractable(!disabled);
    if (engine::SceneObject* info = disableInfo.Get()) info->SetActive(disabled);
}

void CardButton::SetIsSelected(bool validity) {
    isSelected = validity;
    UpdateImageByState(validity);
}

void CardButton::UpdateImageByState(bool validity) {
    if (engine::Image* img = image.Get()) img->color = validity ? selectedColor : normalColor;
}

LW_REGISTER(CardButton) {
    t.Field("id", &CardButton::id);
    t.Field("normalColor", &CardButton::normalColor);
    t.Field("selectedColor", &CardButton::selectedColor);
    t.Method("SelectCard", &CardButton::SelectCard);
    t.Method("DisableCard", &CardButton::DisableCard);
}

}  // namespace CardManagement
