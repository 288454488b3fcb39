#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/routine.h"
#include "engine/render/sprite_ref.h"
#include "game/battle/battle_layers.h"
#include "game/props/prop.h"

class Enemy;

namespace PropManagement {

// The trap: the first enemy that comes within reach is stunned; the trap snaps shut on its foot,
// leaves the cell and disappears a little before the stun wears off.
class Prop_BSJ : public Prop {
    LW_COMPONENT(Prop_BSJ)
public:
    static constexpr float kReach = 1;
    static constexpr float kStunTime = 10;
    static constexpr float kVanishDelay = 9.5f;
    static constexpr float kBehindEnemy = 0.5f;

    int targetLayer = 1 << battlelayers::kEnemy;
    std::vector<engine::SpriteRef> states;  // [0] open, [1] closed
    bool isWorked = false;

    void OnCreate() override;
    void Initialize() override;
    void ResetState() override;
    void Update() override;

private:
    void Close(Enemy& enemy);
    void ShowState(size_t index);
    void DrawOpen(int order);
    engine::Routine VanishLater();
    int16_t openLayer_ = 0;  // the template's sorting layer
    int openOrder_ = 0;
    bool drawnOverEnemy_ = false;
};

}  // namespace PropManagement
