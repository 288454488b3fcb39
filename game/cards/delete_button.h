#pragma once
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

// The remove tool: press it, drag its marker onto a cell and release to remove what stands there
// (the occupant, never the object attached beside it). Nothing is refunded.
class DeleteButton : public engine::UIBehaviour {
    LW_COMPONENT(DeleteButton)
public:
    engine::Event<> onButtonPress;
    bool isButtonDown = false;
    engine::Handle<engine::SceneObject> deleteView;  // a world marker, hidden until pressed
    int itemLayerMask = 1 << 10;                     // layers of the cell colliders
    engine::Vec2 clickPosition{};
    engine::Vec2 initialButtonPosition{};
    float searchCellRange = 2;
    engine::Handle<CellManager> nearestCell;
    float minDistance = 0;
    std::vector<engine::Collider2D*> cellInRangeList;

    DeleteButton() { cellInRangeList.reserve(16); }
    DeleteButton(const DeleteButton& o);

    // Removes the occupant of `cell`; false when there was none to remove.
    static bool RemoveOccupant(engine::Transform& cell);

    uint32_t pointerEvents() const override;
    void OnCreate() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnBeginDrag(const engine::PointerEventData& e) override { OnDrag(e); }
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData&) override {}
    void OnPointerUp(const engine::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    void Search(engine::Vec2 world, float radius);
    void MoveView(engine::Vec2 world);
    int pointerId_ = 0;
};

}  // namespace CardManagement
