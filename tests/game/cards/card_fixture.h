#pragma once
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "game/data/character_data.h"
#include "game/data/prop_data.h"

class ObjectPool;
class MoneyManager;
class CellManager;
namespace engine {
class Camera;
class SceneObject;
}  // namespace engine
namespace CardManagement {
class CardBar;
class CardTemplate;
class DeleteButton;
}  // namespace CardManagement

namespace cardtest {

// A small battle: camera, pool, money counter, a 2 x 3 board of cells, a bar of four slots
// (far above the board) and a delete button.
struct Battle {
    std::unique_ptr<engine::Engine> engine;
    ObjectPool* pool = nullptr;
    MoneyManager* money = nullptr;
    engine::Camera* cam = nullptr;
    CardManagement::CardBar* bar = nullptr;
    CardManagement::DeleteButton* deleteButton = nullptr;
    std::vector<CellManager*> cells;  // row-major, 2 rows of 3
    CardManagement::CharacterData defender;
    CardManagement::PropData prop;

    Battle();
    ~Battle();
    CellManager* Cell(int row, int col) const { return cells[static_cast<size_t>(row * 3 + col)]; }
    // A card of `data` in slot `slot`, live (cooling) in placement mode `mode`.
    CardManagement::CardTemplate* AddCard(const CardManagement::CardData& data, int slot, int mode);
    engine::Vec2 ScreenOf(engine::Vec2 world) const;
    engine::Vec2 ScreenOf(const engine::SceneObject& uiNode) const;
    void Step(int frames);
};

}  // namespace cardtest
