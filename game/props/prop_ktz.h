#pragma once
#include <vector>

#include "engine/core/routine.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/props/prop.h"

namespace engine {
class Collider2D;
}

namespace PropManagement {

// The area slow: frees its cell at once, and a second later chills every enemy around it for a
// while, then goes.
class Prop_KTZ : public Prop {
    LW_COMPONENT(Prop_KTZ)
public:
    static constexpr float kDelay = 1;
    static constexpr float kRadius = 5;
    static constexpr float kRangeEffectTime = 1;

    engine::TemplateRef rangeEffectTemplate;
    int targetLayer = 1 << battlelayers::kEnemy;
    float slowSpeed = 0.08f;
    float duration = 10;

    Prop_KTZ() { found_.reserve(64); }
    Prop_KTZ(const Prop_KTZ& o);

    void Initialize() override;
    void ResetState() override;

private:
    engine::Routine Blow();
    void ShowRange();
    std::vector<engine::Collider2D*> found_;
};

}  // namespace PropManagement
