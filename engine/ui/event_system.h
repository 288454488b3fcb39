#pragma once
#include <vector>

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"
#include "engine/ui/world_raycaster.h"

namespace engine {

class InputState;
class SceneObject;
class UiFrame;

// Turns the pointers of each frame into pointer events. Every finger is a pointer of its own,
// and so is each mouse button. For each pointer it finds the topmost interface element under
// it (canvas order, then hierarchy order), or else asks the world raycaster, and sends
//   enter / exit   as the pointer comes onto and leaves objects (touches: while down)
//   down / up      at press and release
//   click          at release over the object that took the press, unless it became a drag
//   begin-drag, drag, end-drag   once the pointer moved dragThreshold pixels from the press
// to the nearest object, from the one hit upwards, with a component that takes that event.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    float dragThreshold = 10;     // canvas pixels
    double multiClickTime = 0.3;  // real seconds between clicks that count together

    void SetWorldRaycaster(WorldRaycaster fn) { world_ = std::move(fn); }
    const WorldRaycaster& worldRaycaster() const { return world_; }

    // Interface objects under the point, topmost first, from this frame's layout.
    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const;
    // The topmost interface object under the point, else the world raycaster's answer.
    RaycastResult Raycast(Vec2 screen) const;
    bool IsPointerOverUI(Vec2 screen) const;
    // Whether pointer `pointerId` (a finger, or -1 for the mouse) was over an interface object
    // when this frame's events were sent. Without an id: any pointer.
    bool IsPointerOverGameObject(int pointerId) const;
    bool IsPointerOverGameObject() const;
    // The state of a pointer seen this frame; null when it is not down or hovering.
    const PointerEventData* pointer(int pointerId) const;

    // The interface's frame step: one call per frame, after the layout.
    void Process(const InputState& input, const UiFrame& frame, double now);
    // Forgets every pointer (exits are sent to what they were over).
    void Reset();

private:
    struct PointerInput {
        int id;
        PointerButton button;
        Vec2 position, delta;
        bool pressed, released, canceled, held;
        bool hovers;
    };
    struct Pointer {
        PointerEventData data;
        std::vector<Handle<SceneObject>> hovered;  // the hovered object and its parents
        bool seen = false;
        bool overUI = false;
        bool down = false;
        Handle<SceneObject> lastClickObject;
    };
    Pointer& Get(int id);
    void Run(Pointer& p, const PointerInput& in, double now);
    void Press(Pointer& p, SceneObject* hit, double now);
    void Drag(Pointer& p);
    void Release(Pointer& p, SceneObject* hit, bool canceled);
    void EnterExit(Pointer& p, SceneObject* target);
    RaycastResult Hit(Vec2 screen, bool& overUI) const;

    const UiFrame* frame_ = nullptr;
    WorldRaycaster world_;
    std::vector<Pointer> pointers_;
    std::vector<PointerInput> inputs_;
};

// Sends one event to every live component of `obj` that takes it. False when none did.
bool SendPointerEvent(SceneObject* obj, uint32_t bit, const PointerEventData& data);
// The nearest object from `start` upwards with a live component that takes any of `bits`.
SceneObject* FindPointerHandler(SceneObject* start, uint32_t bits);

}  // namespace engine
