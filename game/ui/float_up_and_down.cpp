/*
 * Moves an object along a sine of game time.
 */
#include "game/ui/float_up_and_down.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void FloatUpAndDown::OnCreate() {
    const engine::Vec3 p = transform().position();
    initialPosition = {p.x, p.y};
}

void FloatUpAndDown::Update() {
    const engine::Vec3 p = transform().position();
    // Measured from the stored start height, not the present one, so the offsets never add up.
    const float y =
        initialPosition.y + amplitude * std::sin(static_cast<float>(engine::Time::time()) * frequency);
    transform().SetPosition({p.x, y, p.z});
}

LW_REGISTER(FloatUpAndDown) {}
