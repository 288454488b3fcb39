#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

// STAND-IN until the pre-battle card selection of the card subsystem exists: a selection panel
// that lists the first unlocked cards in the bar's slots and a start button that lets the
// battle flow go on. Replace with SelectCardManager (its template is the scene's
// selectCardController).
class StandinSelectCard : public engine::Component {
    LW_COMPONENT(StandinSelectCard)
public:
    static StandinSelectCard* Instance() { return instance_.Get(); }

    engine::Handle<engine::SceneObject> selectingCardView;  // the panel with the start button
    engine::Handle<engine::SceneObject> selectedCardView;   // the bar, shown during the battle
    engine::Handle<engine::SceneObject> startGameButton;
    std::vector<engine::Handle<engine::SceneObject>> cardsBar;  // slots; child 0 is the label

    void UpdateCardsShow(const std::vector<int>& disableCardIDs);
    void StartGame();
    void AllCardsToEnableState();
    void AllCardsToDisableState();
    bool isOpen() const { return open_; }
    bool cardsEnabled() const { return enabled_; }
    int cardsInBar() const { return static_cast<int>(chosen_.size()); }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowSlots(bool lit);
    static engine::Handle<StandinSelectCard> instance_;
    std::vector<int> chosen_;
    bool open_ = false;
    bool started_ = false;
    bool enabled_ = false;
};
