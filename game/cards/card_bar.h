#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class ToggleGroup;
}

namespace CardManagement {

class CardTemplate;

// The battle's card bar: its slots, the one toggle group of its click cards, the cards made from
// the chosen records, and the hint shown when a placement is refused.
class CardBar : public engine::Component {
    LW_COMPONENT(CardBar)
public:
    static constexpr float kHintTime = 1.5f;
    static CardBar* Instance() { return instance_.Get(); }

    std::vector<engine::Handle<engine::SceneObject>> slots;
    engine::Handle<engine::SceneObject> hint;  // hidden until a refusal

    // Fills the slots with cards of `ids` (records of the data manager; unknown ids skipped).
    int Build(const std::vector<int>& ids, int placeModeIndex);
    void AllCardsToEnableState();
    void AllCardsToDisableState();
    void ShowHint();
    CardTemplate* CardAt(int slot) const;
    int cardCount() const;
    engine::ToggleGroup* toggleGroup() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine HideHintLater();
    static engine::Handle<CardBar> instance_;
};

}  // namespace CardManagement
