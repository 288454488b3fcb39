/*
 * Turns held fingers, or the held mouse button when there are none, into pickup sweeps. Each frame
 * Update passes screen points to SweepAt, which converts them to world space and has SearchInRange
 * collect what lies there.
 */
#include "game/ui/action_button.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "game/economy/money.h"

void ActionButton::OnCreate() {
    std::vector<engine::Graphic*> graphics;
    gameObject().GetComponentsInChildren(graphics, true);
    for (engine::Graphic* g : graphics)
        g->raycastTarget = false;
}

int ActionButton::SearchInRange(engine::Vec2 centerPos, float searchRange) {
    // The hit list is a member, so its capacity carries over from one sweep to the next.
    found_.clear();
    engine::Physics2D::OverlapCircleAll(centerPos, searchRange, found_, engine::Physics2D::kAllLayers);
    int n = 0;
    for (engine::Collider2D* c : found_) {
        if (!c || !c->enabled() || !c->CompareTag("Money")) continue;
        // The tag alone is not enough: the object must also have a Money that is collectable now.
        if (auto* m = c->gameObject().GetComponent<Money>(); m && m->isCollectable()) {
            m->CollectItem();
            ++n;
        }
    }
    return n;
}

void ActionButton::SweepAt(engine::Vec2 screen, bool moveHere) {
    if (moveHere) {
        const engine::Vec3 p = transform().position();
        // The button is placed in screen coordinates and keeps its own depth.
        transform().SetPosition({screen.x, screen.y, p.z});
    }
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the button still follows the pointer, but nothing is collected.
    if (!cam) return;
    const engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    SearchInRange({w.x, w.y}, kRange);
}

void ActionButton::Update() {
    // Fingers first; the mouse copy of the first finger would only repeat it.
    const int touches = engine::Input::touchCount();
    if (touches > 0) {
        // Every finger collects, but only the first one drags the button along.
        for (int i = 0; i < touches; ++i)
            SweepAt(engine::Input::GetTouch(i).position, i == 0);
        return;
    }
    if (engine::Input::GetMouseButton(0)) SweepAt(engine::Input::mousePosition(), true);
}

LW_REGISTER(ActionButton) {}
