#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/event.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
class Collider2D;
}
class CellManager;

namespace CardManagement {

struct CardData;

// The drag-mode control of a bar card: press on the card, drag the ghost onto a cell, release to
// place. A release off the board cancels and costs nothing.
class DragCard : public engine::UIBehaviour {
    LW_COMPONENT(DragCard)
public:
    engine::Event<> onButtonPress;
    bool isButtonDown = false;
    int itemLayerMask = 1 << 10;  // layers of the cell colliders
    std::shared_ptr<const CardData> cardData;
    engine::Handle<engine::SceneObject> placePositionView;  // life handle into the pool
    engine::Vec2 clickPosition{};
    engine::Vec2 initialButtonPosition{};
    float searchCellRange = 2;
    engine::Handle<CellManager> nearestCell;
    float minDistance = 0;

    DragCard() { found_.reserve(16); }
    DragCard(const DragCard& o);

    void Initialize(const CardData& data);

    uint32_t pointerEvents() const override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnBeginDrag(const engine::PointerEventData& e) override { OnDrag(e); }
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData&) override {}
    void OnPointerUp(const engine::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    void Search(engine::Vec2 world, float radius);
    void MovePreview(engine::Vec2 world);
    void ReturnPreview();
    void ClearTarget();
    int pointerId_ = 0;
    std::vector<engine::Collider2D*> found_;
};

}  // namespace CardManagement
