#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {
class SpriteRenderer;
}

// One placement cell of the board. A placed defender or prop is a child of the cell; the cell
// is occupied while it has a child. Its highlight sprite only changes alpha.
class CellManager : public engine::Component {
    LW_COMPONENT(CellManager)
public:
    static constexpr float kCrossRadius = 35;
    static constexpr float kHoverAlpha = 0.6f;
    static constexpr float kCrossAlpha = 0.2f;

    int cell_X = 0;                                         // column index
    int dsIndex = 0;                                        // terrain level
    int displayLayerIndex = 0;                              // sorting order of what is placed here
    engine::Handle<engine::SpriteRenderer> spriteRenderer;  // the highlight; the cell's own if unset
    unsigned targetLayer = 0;

    int Cell_X() const { return cell_X; }
    int DSIndex() const { return dsIndex; }
    int LayerIndex() const { return displayLayerIndex; }

    bool GetIsUsedOrNot() const;
    // The hovered cell bright, its row and column dimly lit; Off clears the same cross.
    void OnCellView_H();
    void OffCellView_H();
    // This cell alone, dimly lit.
    void OnCellView_L();
    void OffCellView_L();
    void SetSpriteOpacity(float opacity);
    float opacity() const { return opacity_; }

    // Cells live on the board now, for the cross and for whoever needs every cell.
    static void LiveCells(std::vector<CellManager*>& out);
    static CellManager* CellAt(int row, int column);  // by board position; nullptr when none
    // The cell whose collider holds the world point (an overlap query on "PlaceCell").
    static CellManager* CellAtPoint(engine::Vec2 world);
    int row = -1;  // set by the board builder; -1 when unknown

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LightCross(float self, float cross);
    void ApplyOpacity();
    static std::vector<engine::Handle<CellManager>>& Registry();
    float opacity_ = 0;
};
