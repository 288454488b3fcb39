#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {
class Collider2D;
}

// The touch collector: while a pointer is held it follows it and collects every pickup within
// 1 unit. It is never a target of interface hits, or it would swallow the clicks under it.
class ActionButton : public engine::Component {
    LW_COMPONENT(ActionButton)
public:
    static constexpr float kRange = 1;

    ActionButton() { found_.reserve(16); }
    ActionButton(const ActionButton& o) : engine::Component(o) { found_.reserve(16); }

    // Collects every "Money" collider within `searchRange` of `centerPos`; the number collected.
    int SearchInRange(engine::Vec2 centerPos, float searchRange);

    void OnCreate() override;
    void Update() override;

private:
    void SweepAt(engine::Vec2 screen, bool moveHere);
    std::vector<engine::Collider2D*> found_;
};
