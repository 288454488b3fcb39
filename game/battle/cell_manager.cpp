/*
 * Keeps a static list of enabled board cells and serves lookups and highlighting from it. Cells
 * enter the list in OnEnable and leave in OnDisable; the walks that look for cells skip empty
 * handles and inactive cells. Lookup by world point asks the physics system instead of the list.
 * Every highlight request ends in SetSpriteOpacity, which stores the alpha and writes it to the
 * sprite.
 */
#include "game/battle/cell_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/battle_layers.h"

using engine::Handle;

// The list is a function-local static, built on the first call, so it exists whichever cell is
// enabled first. The 128 is reserved capacity, not a limit.
std::vector<Handle<CellManager>>& CellManager::Registry() {
    static std::vector<Handle<CellManager>> cells = [] {
        std::vector<Handle<CellManager>> v;
        v.reserve(128);
        return v;
    }();
    return cells;
}

void CellManager::OnCreate() {
    if (!spriteRenderer) spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
    targetLayer = 1u << battlelayers::kPlaceCell;
}

void CellManager::OnEnable() {
    auto& reg = Registry();
    // A second entry for the same cell would make LiveCells return it twice.
    for (auto& h : reg)
        if (h.Get() == this) return;
    reg.push_back(Handle<CellManager>(this));
}

void CellManager::OnDisable() {
    auto& reg = Registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(),
                             [this](const Handle<CellManager>& h) {
                                 CellManager* c = h.Get();
                                 // Handles whose cell is already gone are swept out together with
                                 // this one.
                                 return !c || c == this;
                             }),
              reg.end());
}

void CellManager::LiveCells(std::vector<CellManager*>& out) {
    out.clear();
    for (auto& h : Registry())
        if (CellManager* c = h.Get(); c && c->isActiveAndEnabled()) out.push_back(c);
}

CellManager* CellManager::CellAt(int r, int column) {
    for (auto& h : Registry())
        if (CellManager* c = h.Get(); c && c->isActiveAndEnabled() && c->row == r && c->cell_X == column)
            return c;
    return nullptr;
}

CellManager* CellManager::CellAtPoint(engine::Vec2 world) {
    engine::Collider2D* c = engine::Physics2D::OverlapPoint(world, 1u << battlelayers::kPlaceCell);
    return c ? c->GetComponent<CellManager>() : nullptr;
}

bool CellManager::GetIsUsedOrNot() const {
    return transform().childCount() > 0;
}

// The value is stored even when no sprite is set, so opacity() reports the last request.
void CellManager::SetSpriteOpacity(float opacity) {
    opacity_ = opacity;
    ApplyOpacity();
}

void CellManager::LightCross(float self, float cross) {
    SetSpriteOpacity(self);
    const engine::Vec3 p = transform().position();
    // Squared distances are compared, which needs no square root: 35 gives 1225, so a cell 30 away
    // (900) is considered and one 40 away (1600) is not.
    const float r2 = kCrossRadius * kCrossRadius;
    for (auto& h : Registry()) {
        CellManager* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (((1u << c->gameObject().layer()) & targetLayer) == 0) continue;
        const engine::Vec3 q = c->transform().position();
        const float dx = q.x - p.x, dy = q.y - p.y;
        if (dx * dx + dy * dy > r2) continue;
        // This cell matches its own x and y, so without the skip the cross alpha would overwrite
        // the alpha set at the top.
        if (dx * dx + dy * dy <= 1e-10f) continue;  // this cell itself
        // Exact comparison: every cell's position is computed the same way on the board.
        if (q.x == p.x || q.y == p.y) c->SetSpriteOpacity(cross);
    }
}

void CellManager::OnCellView_H() {
    LightCross(kHoverAlpha, kCrossAlpha);
}
void CellManager::OffCellView_H() {
    LightCross(0, 0);
}
void CellManager::OnCellView_L() {
    SetSpriteOpacity(kCrossAlpha);
}
void CellManager::OffCellView_L() {
    SetSpriteOpacity(0);
}

LW_REGISTER(CellManager) {
    t.Field("cell_X", &CellManager::cell_X);
    t.Field("dsIndex", &CellManager::dsIndex);
    t.Field("displayLayerIndex", &CellManager::displayLayerIndex);
    t.Field("spriteRenderer", &CellManager::spriteRenderer);
    t.Field("row", &CellManager::row);
    t.Method("OnCellView_H", &CellManager::OnCellView_H);
    t.Method("OffCellView_H", &CellManager::OffCellView_H);
    t.Method("OnCellView_L", &CellManager::OnCellView_L);
    t.Method("OffCellView_L", &CellManager::OffCellView_L);
}

void CellManager::ApplyOpacity() {
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) sr->color.a = opacity_;
}
