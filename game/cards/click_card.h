#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class Toggle;
class Collider2D;
}  // namespace engine

namespace CardManagement {

struct CardData;

// The click-mode control of a bar card: a tap selects it (its toggle, shared with the whole bar),
// the next press anywhere deselects it and, on a cell of the board, places there.
class ClickCard : public engine::Component {
    LW_COMPONENT(ClickCard)
public:
    bool isSelected = false;
    int cellLayer = 1 << 10;  // layers of the cell colliders
    engine::Handle<engine::Toggle> toggle;
    std::shared_ptr<const CardData> cardData;
    engine::Handle<engine::SceneObject> cardPreview;  // life handle into the pool
    float searchRadius = 2;
    float minDistance = 0;

    ClickCard() { found_.reserve(16); }
    ClickCard(const ClickCard& o);

    void Initialize(const CardData& data);
    void OnEnableCard();
    void OnDisableCard();
    // Places the card's object on `cell` (paying as a bar card); false when nothing was placed.
    bool PlaceCard(engine::Transform* cell);

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnToggle(bool on);
    void ReturnPreview();
    void JoinBarGroup();
    bool listening_ = false;
    // The press that deselected was on this card: its release (in the next few frames) must not reselect.
    uint64_t skipReselectUntil_ = 0;
    std::vector<engine::Collider2D*> found_;
};

}  // namespace CardManagement
