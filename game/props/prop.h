#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class SpriteRenderer;
class Sprite;
class SpriteRef;
}  // namespace engine
class CellManager;

namespace PropManagement {

// Base of everything placed from a prop card. Pooled: "destroying" a prop undoes what it did and
// hands it back to the object pool. While it is a child of a cell the cell counts as occupied;
// a prop that leaves its cell (goes to the scene root) frees it even while it keeps working.
class Prop : public engine::Component {
    LW_COMPONENT(Prop)
public:
    int cardID = 0;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;

    int CardID() const { return cardID; }
    void SetCardID(int id) { cardID = id; }

    void OnCreate() override;

    // Undoes the prop's effects and parks it. A prop that is parked already is left alone, so a
    // second removal (the player and its own timer, say) neither resets nor parks it twice.
    virtual void DestroyProp();
    virtual void ResetProp();
    // The placement call: the prop is already a child of the cell at local (0, 0).
    virtual void SetIndex(int layerIndex, int cardID);
    virtual void Initialize() {}
    virtual void ResetState() {}

    // Live on the board: active and not parked in the pool.
    bool IsOnField() const;
    // The cell the prop stands in, or null once it has left it.
    CellManager* Cell() const;

protected:
    bool IsParked() const;
    // To the scene root, keeping the world position: the cell is free from now on.
    void LeaveCell();
    // Hands the object to the pool (or just switches it off when there is none).
    void ReturnToPool();
    void ShowSprite(const engine::SpriteRef& sprite);
};

}  // namespace PropManagement
