/*
 * Controls the card selection screen: it holds handles to the panels and containers, template
 * names for the pieces it builds, and the state of the card bar. MakeController in the selection
 * templates fills in the handles and names from outside. The bar is kept as two lists side by
 * side, slot objects and the cards in them, while the chosen cards have a list of their own. Other
 * code reaches the current manager through a static handle and reads its lists by const reference.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"

namespace engine {
// Forward declarations are enough here, since this header uses these types only through pointers
// and handles; code that calls into them needs the full headers.
class Image;
class Text;
class Transform;
}  // namespace engine

namespace CardManagement {

class CardButton;
class CardTemplate;

// The pre-battle selection screen: unlocked cards as buttons, the bar's slots, the description
// panels with skill variants, and "Start", which saves the bar and lets the battle go on.
class SelectCardManager : public engine::Component {
    LW_COMPONENT(SelectCardManager)
public:
    // MakeController sizes the bar from this number: 20 + 78 * 10 = 800 units wide. Raising it
    // widens the bar by 78 units a slot.
    static constexpr int kMaxSlots = 10;
    // Resolves the static handle on each call, so test the result for null before using it.
    static SelectCardManager* Instance() { return instance_.Get(); }

    engine::Handle<engine::SceneObject> selectingCardView;
    engine::Handle<engine::SceneObject> selectedCardView;
    engine::Handle<engine::SceneObject> mianCharacterShowView;
    engine::Handle<engine::SceneObject> clearButton;
    engine::Handle<engine::SceneObject> startGameButton;
    engine::TemplateRef cardButtonTemplate;
    engine::TemplateRef characterCardTemplate;
    engine::TemplateRef propCardTemplate;
    engine::TemplateRef cardContentTemplate;
    engine::TemplateRef skillButtonTemplate;
    engine::TemplateRef cardBarTemplate;
    engine::Handle<engine::SceneObject> selectingCharacterCardsContainer;
    engine::Handle<engine::SceneObject> selectingPropCardsContainer;
    engine::Handle<engine::SceneObject> cardsBarContainer;
    engine::Handle<engine::SceneObject> cardsContenContainer;
    engine::Handle<engine::SceneObject> hintPanel;
    std::vector<engine::Handle<engine::SceneObject>> selectedCardObjectList;
    float waitTime = 4;
    float duration = 3;

    void UpdateCardsShow(const std::vector<int>& disableCardIDs);
    void ResetCardsShow();
    bool TryGetOneCardBar(engine::Transform*& cardBar) const;
    int FreeSlotIndex() const;  // -1 when every slot is taken or reserved
    void ShowTargetCardContent(engine::SceneObject* cardContent);
    void AllCardsToEnableState();
    void AllCardsToSelectingState();
    void AllCardsToDisableState();
    void AddCard(CardTemplate* card);
    void RemoveCard(CardTemplate* card);
    void RemoveAllCards();
    void StartGame();
    void ShowHint();
    void ShowHint(std::string_view message);

    // A card is on its way to (or sits in) slot `index`: nobody else may take it.
    bool ReserveSlot(int index, CardTemplate* card);
    void ReleaseSlotOf(const CardTemplate* card);
    engine::Transform* SlotTransform(int index) const;
    CardTemplate* CardInSlot(int index) const;

    // Counts the slots built at the moment, which is a different number from the limit kMaxSlots.
    // The cast keeps comparisons with int slot indices signed.
    int slotCount() const { return static_cast<int>(cardsBar.size()); }
    int selectedCount() const { return static_cast<int>(selectedCards.size()); }
    // The list getters return references to the live lists. Copy a list before a loop that may add
    // or remove entries, or its iterators can become invalid.
    const std::vector<engine::Handle<CardTemplate>>& SelectedCards() const { return selectedCards; }
    const std::vector<engine::Handle<CardButton>>& CharacterButtons() const { return selectingCards; }
    const std::vector<engine::Handle<CardButton>>& PropButtons() const { return propButtons_; }
    const std::vector<engine::Handle<engine::SceneObject>>& CardsContent() const { return cardsContent; }
    CardButton* ButtonOf(int id) const;
    bool hasStarted() const { return started_; }

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ReturnAllCardsAtOnce();
    void RebuildSlots(int count);
    void RebuildButtons();
    void LayOut(engine::SceneObject* obj, int index, int perRow, engine::Vec2 cell, engine::Vec2 origin);
    void SetVisible(engine::Handle<engine::SceneObject>& h, bool on);
    engine::Routine FadeHint();
    void SetHintAlpha(float a);

    static engine::Handle<SelectCardManager> instance_;
    // Character buttons only, as handed out by CharacterButtons(); prop buttons are kept apart in
    // propButtons_.
    std::vector<engine::Handle<CardButton>> selectingCards;
    std::vector<engine::Handle<CardButton>> propButtons_;
    std::vector<engine::Handle<CardTemplate>> selectedCards;
    std::vector<engine::Handle<engine::SceneObject>> cardsBar;
    // Index i means the same slot in both lists, so any change of size or order must be made to
    // both together.
    std::vector<engine::Handle<CardTemplate>> slotCards_;  // parallel to cardsBar
    std::vector<engine::Handle<engine::SceneObject>> cardsContent;
    engine::Handle<engine::Text> hintInfo;
    engine::Handle<engine::Image> background;
    engine::Color infoColor{1, 1, 1, 1};
    engine::Color backgroundColor{1, 1, 1, 1};
    std::string designedHint_;
    bool started_ = false;
};

}  // namespace CardManagement
