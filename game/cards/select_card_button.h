#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"

namespace engine {
class Image;
}

namespace CardManagement {

struct CardData;
class CardTemplate;

// One unlocked card on the selection screen: a click sends its card to the next free slot.
class CardButton : public engine::Component {
    LW_COMPONENT(CardButton)
public:
    int id = 0;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color selectedColor{0.8f, 0.8f, 0.8f, 0.5f};
    bool isSelected = false;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::SceneObject> cardContent;  // none for a prop
    engine::Handle<CardTemplate> cardTemplate;
    engine::Handle<engine::SceneObject> disableInfo;

    void Initialize(const CardData& data, const engine::TemplateRef& cardTemplateRef,
                    engine::SceneObject* content);
    void SelectCard();
    void MoveCard(int slotIndex);
    void DisableCard();
    void SetDisabled(bool disabled);
    bool IsDisabled() const { return disabled_; }
    void SetIsSelected(bool validity);
    bool GetIsSelected() const { return isSelected; }
    void UpdateImageByState(bool validity);
    // The card goes home: flying with its click sound, or at once and silently (a refresh).
    void ReturnCard(bool instant);

    void OnCreate() override;

private:
    void OnCardClickedInBar();
    bool disabled_ = false;
};

}  // namespace CardManagement
