#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/cards/card_state.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace CardManagement {

struct CardData;

// The live card of the bar (on the "EnableState" child): cools down on game time, waits for
// money, lights up when it can be used. Its children are found by position:
// 0 holder ("DragCard", "ClickCard"), 1 grey overlay, 2 price text, 3 cooldown veil.
class Card : public engine::Component {
    LW_COMPONENT(Card)
public:
    engine::Handle<engine::SceneObject> cardLight;
    engine::Handle<engine::SceneObject> cardGray;
    engine::Handle<engine::Image> cardMask;
    engine::Handle<engine::Text> price;
    float cdTime = 0;
    float cdTimer = 0;
    int needAmountOfMoney = 0;
    CardState cardState = CardState::Cooling;

    // Binds the children and starts cooling: a card is never usable in its first cooldown.
    void Initialize(const CardData& data, int placeModeIndex);
    void TransitionToCooling();
    void TransitionToWaitMoney();
    void TransitionToReady();

    // The veil's fill for the present cooldown: 1 just placed, 0 cooled (and 0 without a cooldown).
    float VeilFill() const;

    void Update() override;

private:
    void ShowVeil(bool on);
};

}  // namespace CardManagement
