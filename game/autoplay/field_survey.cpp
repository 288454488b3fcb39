/*
 * Fills the FieldView in two independent passes. SweepAndCountAttackers asks physics for what lies
 * on the field, collects pickups and adds up attackers by row; LookAtBoard walks the cells and
 * counts the defenders standing in them. Each pass resets only the row fields it writes, so
 * everAttacked survives both. The hit lists live in a SurveyScratch that the caller passes in and
 * reuses.
 */
#include "game/autoplay/field_survey.h"

#include <cstdint>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/battle/battle_layers.h"
#include "game/battle/cell_manager.h"
#include "game/characters/character.h"
#include "game/characters/character_row_shooter.h"
#include "game/economy/money.h"
#include "game/economy/power_manager.h"
#include "game/enemies/enemy.h"

namespace autoplay {
namespace {

// The whole board, the street the attackers come down and the sky above it.
constexpr engine::Vec2 kFieldCentre{4, -1.5f};
// Around the centre above, this reaches from x -30 to 38 and from y -35.5 to 32.5.
constexpr float kFieldRadius = 34;
// Pickups and attackers; projectiles are many, and cells and defenders are read from the board.
constexpr uint32_t kLookMask = engine::Physics2D::kAllLayers &
                               ~((1u << battlelayers::kPlaceCell) | (1u << battlelayers::kBulletOfCharacter) |
                                 (1u << battlelayers::kBulletOfEnemy) | (1u << battlelayers::kCharacter) |
                                 (1u << battlelayers::kElecticGenerator));

// None stands both for a card not in the hand and for one whose role is None; RoleOfOccupant
// treats the two alike.
CardRole RoleInHand(const FieldView& view, int cardID) {
    for (int i = 0; i < view.handSize; ++i)
        if (view.hand[static_cast<size_t>(i)].id == cardID) return view.hand[static_cast<size_t>(i)].role;
    return CardRole::None;
}

// Producers and other defenders by the card that placed them; shooters by what they are, so
// an upgraded shooter or one placed from a card the hand no longer holds still counts.
CardRole RoleOfOccupant(const FieldView& view, const CharacterManagement::Character& ch) {
    const CardRole r = RoleInHand(view, ch.CardID());
    // Shooter, Upgrade and None fall through to the class test, since the card alone does not
    // settle what now stands there.
    if (r == CardRole::Producer || r == CardRole::Other) return r;
    return dynamic_cast<const CharacterManagement::RowShooter*>(&ch) ? CardRole::Shooter : CardRole::Other;
}

}  // namespace

SurveyScratch::SurveyScratch() {
    found.reserve(1024);
    cells.reserve(kRows * kColumns * 2);
}

void SurveyScratch::Clear() {
    found.clear();
    cells.clear();
}

int RowOfY(float y) {
    // Rows count downwards from the top one. The cast cuts towards zero, so half a cell is added
    // with the sign of r to round to the nearest row: r = -0.4 gives row 0, r = -0.6 gives -1 and
    // is off the board. Adding +0.5 throughout would let r = -1.4 pass as row 0.
    const float r = (boardlayout::kTopRowY - y) / boardlayout::kCellSize;
    const int i = static_cast<int>(r + (r >= 0 ? 0.5f : -0.5f));
    return (i >= 0 && i < kRows) ? i : -1;
}

int SweepAndCountAttackers(FieldView& view, SurveyScratch& scratch) {
    for (RowView& r : view.rows) {
        r.enemies = 0;
        r.threatHP = 0;
        r.nearestEnemyX = 1e9f;
    }
    int swept = 0;
    engine::Physics2D::OverlapCircleAll(kFieldCentre, kFieldRadius, scratch.found, kLookMask);
    for (engine::Collider2D* c : scratch.found) {
        if (!c || !c->enabled()) continue;
        engine::SceneObject& o = c->gameObject();
        if (auto* m = o.GetComponent<Money>()) {
            if (m->isCollectable()) {
                // The amount is read before CollectItem, so the sum does not depend on what
                // collecting does to the pickup.
                swept += m->increaseAmountOfMoney;
                m->CollectItem();
            }
            // Also skips pickups that cannot be collected yet; they are never looked at as
            // attackers.
            continue;
        }
        auto* e = o.GetComponent<Enemy>();
        // One turned to the defenders' side fights for us now.
        if (!e || !e->IsOnField() || e->IsTransitionOppositeCamp()) continue;
        const engine::Vec3 p = e->transform().position();
        const int row = RowOfY(p.y);
        if (row < 0) continue;
        RowView& r = view.rows[static_cast<size_t>(row)];
        ++r.enemies;
        // Hit points below zero count as 0, or they would lower the threat of the others in the
        // row.
        r.threatHP += e->CurrentHP() > 0 ? e->CurrentHP() : 0;
        if (p.x < r.nearestEnemyX) r.nearestEnemyX = p.x;
    }
    return swept;
}

void LookAtBoard(FieldView& view, CellGrid& grid, SurveyScratch& scratch) {
    grid.fill(nullptr);
    for (RowView& r : view.rows) {
        r.live = false;
        r.shooters = r.producers = r.others = 0;
        r.cells = {};
    }
    CellManager::LiveCells(scratch.cells);
    for (CellManager* cm : scratch.cells) {
        // Both indices are checked because a column out of range would land in a neighbouring
        // row's part of the flat grid.
        if (!cm || cm->row < 0 || cm->row >= kRows || cm->Cell_X() < 0 || cm->Cell_X() >= kColumns) continue;
        grid[static_cast<size_t>(cm->row * kColumns + cm->Cell_X())] = cm;
        RowView& r = view.rows[static_cast<size_t>(cm->row)];
        CellView& cell = r.cells[static_cast<size_t>(cm->Cell_X())];
        // One cell is enough to make the row live. The generator check has to follow this loop, or
        // a later cell would switch a lost row back on.
        r.live = true;
        cell.exists = true;
        // Comes from the cell's own flag, not from the children below, so a cell can be taken
        // while occupantCard stays 0.
        cell.free = !cm->GetIsUsedOrNot();
        for (engine::Transform* t : cm->transform().children()) {
            const auto* ch = t->gameObject().GetComponent<CharacterManagement::Character>();
            if (!ch || !ch->IsOnField()) continue;
            cell.occupantCard = ch->CardID();
            switch (RoleOfOccupant(view, *ch)) {
                case CardRole::Shooter:
                    ++r.shooters;
                    break;
                case CardRole::Producer:
                    ++r.producers;
                    break;
                default:
                    ++r.others;
                    break;
            }
            // Leaves the loop over the children: the first defender on the field stands for the
            // cell, and a second one in it is not counted.
            break;
        }
    }
    // A row whose generator has gone dark is lost; nothing placed there wins anything back.
    if (const PowerManager* pm = PowerManager::Instance())
        for (int i = 0; i < kRows && i < pm->generatorCount(); ++i)
            if (!pm->GetDJ_Activeness(i)) view.rows[static_cast<size_t>(i)].live = false;
}

}  // namespace autoplay
