#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

// The collection panel: which defender and prop cards are unlocked (grey with a lock when
// not), and which enemies the player has met (the others are hidden). Entry i of a card
// container stands for the i-th card of the card resource, entry k - 1 of the enemy container
// for enemy ID k; child 0 of an entry is its picture and child 1 its lock mark.
class CharacterMapManager : public engine::Component {
    LW_COMPONENT(CharacterMapManager)
public:
    static constexpr engine::Color kUnlockedColor{1, 1, 1, 1};
    static constexpr engine::Color kLockedColor{0.4f, 0.4f, 0.4f, 1};

    engine::Handle<engine::Button> openMapPanel;
    engine::Handle<engine::Button> closeMapPanel;
    engine::Handle<engine::SceneObject> characterCardsContainer;
    engine::Handle<engine::SceneObject> propCardsContainer;
    engine::Handle<engine::SceneObject> enemyMapContainer;
    // Containers with fewer entries than records are filled up from these templates, each new
    // entry showing the record's picture and name (child 2, a text, when present).
    engine::TemplateRef cardEntryTemplate;
    engine::TemplateRef enemyEntryTemplate;
    std::string fallbackPicture = "Card_Gray";  // for records the art library has no picture of

    void UpdateCardState();
    void UpdateEnemiesMapState();

    void OnCreate() override;

private:
    void FillContainers();
    void Rearrange(const engine::Handle<engine::SceneObject>& container);
};
