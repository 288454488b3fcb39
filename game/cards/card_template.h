/*
 * Declares the root component of a card, which decides which state picture shows and where the
 * card hangs, while cooldown and money stay with the Card component under the enable state.
 * Initialize has to run before the transitions, because it binds the handles they switch.
 */
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace CardManagement {

struct CardData;
class Card;

// The root of one card: its three pictures (choosing, live, used up) and its flight to a slot.
class CardTemplate : public engine::Component {
    LW_COMPONENT(CardTemplate)
public:
    // Seconds of game time from start to landing.
    static constexpr float kFlightTime = 0.1f;

    engine::Handle<engine::SceneObject> enableState;
    engine::Handle<engine::SceneObject> selectedState;
    engine::Handle<engine::SceneObject> disableState;
    // The parent at the time of Initialize; RemoveCard flies back to it.
    engine::Handle<engine::SceneObject> initialParent;
    int id = 0;

    int ID() const { return id; }
    void Initialize(const CardData& data, int placeModeIndex);
    void TransitionToSelectingState();
    void TransitionToEnableState();
    void TransitionToDisableState();
    void AddCard(engine::Transform* cardBar);
    void MoveCard(engine::Transform* cardBar);
    void RemoveCard();
    // Null before Initialize has bound the enable state, or when that object has no Card.
    Card* card() const;
    bool isFlying() const { return flying_; }

private:
    engine::Routine MoveToTarget(engine::Handle<engine::SceneObject> target, bool isShow);
    void StartFlight(engine::Transform* target, bool isShow);
    void Land(engine::Transform* target, bool isShow);
    void ShowOnly(const engine::Handle<engine::SceneObject>& which);
    // Set when MoveToTarget begins and cleared by Land.
    bool flying_ = false;
};

}  // namespace CardManagement
