/*
 * Turns touches and mouse buttons into pointer events on scene objects. Process gathers the
 * frame's inputs, then Run takes each pointer through hit test, hover, press, drag and release.
 * The state that spans frames, such as the pressed object, the drag object and the hovered chain,
 * lives in one Pointer record per id. Objects are held there by handle and looked up again before
 * sending, because a handler may destroy them.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/input/input_state.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_frame.h"

namespace engine {
namespace {

EventSystem* g_current = nullptr;

void Call(Component& c, uint32_t bit, const PointerEventData& d) {
    switch (bit) {
        case kPointerEnter:
            c.OnPointerEnter(d);
            break;
        case kPointerExit:
            c.OnPointerExit(d);
            break;
        case kPointerDown:
            c.OnPointerDown(d);
            break;
        case kPointerUp:
            c.OnPointerUp(d);
            break;
        case kPointerClick:
            c.OnPointerClick(d);
            break;
        case kBeginDrag:
            c.OnBeginDrag(d);
            break;
        case kDrag:
            c.OnDrag(d);
            break;
        case kEndDrag:
            c.OnEndDrag(d);
            break;
        case kScroll:
            // Scroll and potential-drag handlers belong to UIBehaviour, so other components are
            // passed over even if they ask for these events.
            if (auto* u = dynamic_cast<UIBehaviour*>(&c)) u->OnScroll(d);
            break;
        case kInitializePotentialDrag:
            if (auto* u = dynamic_cast<UIBehaviour*>(&c)) u->OnInitializePotentialDrag(d);
            break;
        default:
            break;
    }
}

}  // namespace

bool SendPointerEvent(SceneObject* obj, uint32_t bit, const PointerEventData& data) {
    // Objects on their way out (destroyed this frame) hear nothing more.
    if (!obj || !obj->activeInHierarchy() || obj->isDestroying()) return false;
    bool any = false;
    // By index: a receiver may add components (the list can grow, never shrink, mid-frame).
    const auto& comps = obj->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // Checked as each turn comes, so a component that an earlier receiver disabled is skipped.
        if (!c->isActiveAndEnabled() || !(PointerEventsOf(*c) & bit)) continue;
        any = true;
        Call(*c, bit, data);
    }
    return any;
}

SceneObject* FindPointerHandler(SceneObject* start, uint32_t bits) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        SceneObject& o = t->gameObject();
        // An object that cannot receive is passed over, but the search goes on through its
        // parents.
        if (!o.activeInHierarchy() || o.isDestroying()) continue;
        for (auto& c : o.components())
            if (c->isActiveAndEnabled() && (PointerEventsOf(*c) & bits)) return &o;
    }
    return nullptr;
}

EventSystem::EventSystem() {
    pointers_.reserve(24);
    inputs_.reserve(24);
    // The first system created stays current; later ones do not take its place.
    if (!g_current) g_current = this;
}

EventSystem::~EventSystem() {
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::current() {
    return g_current;
}

EventSystem::Pointer& EventSystem::Get(int id) {
    // Records are reused by id and not erased, so the last click time and object survive between
    // presses and multiple clicks can be counted.
    for (auto& p : pointers_)
        if (p.data.pointerId == id) return p;
    pointers_.emplace_back();
    Pointer& p = pointers_.back();
    p.data.pointerId = id;
    p.hovered.reserve(32);
    return p;
}

const PointerEventData* EventSystem::pointer(int id) const {
    for (auto& p : pointers_)
        if (p.data.pointerId == id && (p.down || !p.hovered.empty())) return &p.data;
    return nullptr;
}

RaycastResult EventSystem::Hit(Vec2 screen, bool& overUI) const {
    RaycastResult r;
    overUI = false;
    // The interface hides the world: world_ is asked only when no element was hit. With neither
    // hit, the result is empty.
    if (frame_ && frame_->RaycastFirst(screen, r)) {
        overUI = true;
        return r;
    }
    if (world_)
        if (SceneObject* o = world_(screen)) {
            r.gameObject.Reset(o);
            r.screenPosition = screen;
            r.world = true;
        }
    return r;
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    if (frame_) frame_->RaycastAll(screen, out);
}

RaycastResult EventSystem::Raycast(Vec2 screen) const {
    bool overUI;
    return Hit(screen, overUI);
}

bool EventSystem::IsPointerOverUI(Vec2 screen) const {
    RaycastResult r;
    return frame_ && frame_->RaycastFirst(screen, r);
}

bool EventSystem::IsPointerOverGameObject(int id) const {
    // overUI keeps its old value when a pointer is no longer reported, so seen must hold as well.
    for (auto& p : pointers_)
        if (p.data.pointerId == id) return p.seen && p.overUI;
    return false;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (auto& p : pointers_)
        if (p.seen && p.overUI) return true;
    return false;
}

void EventSystem::Process(const InputState& in, const UiFrame& frame, double now) {
    // The frame must outlive this call, because Raycast and IsPointerOverUI go on reading it until
    // the next Process.
    frame_ = &frame;
    for (auto& p : pointers_)
        p.seen = false;
    inputs_.clear();
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.touch(i);
        bool ended = t.phase == TouchPhase::Ended, canceled = t.phase == TouchPhase::Canceled;
        inputs_.push_back({t.fingerId, PointerButton::Left, t.position, t.deltaPosition,
                           t.phase == TouchPhase::Began, ended, canceled, !ended && !canceled, true});
    }
    if (in.mousePresent()) {
        const auto& mb = in.mouseButtons();
        for (int b = 0; b < InputState::kMouseButtons; ++b) {
            size_t k = static_cast<size_t>(b);
            // The other buttons only matter while they are used.
            if (b > 0 && !mb.down[k] && !mb.up[k] && !mb.held[k]) continue;
            // Mouse ids count down from -1 (left -1, the next button -2), clear of finger ids,
            // which Run takes to be 0 or more. Only button 0 hovers, so an object gets one enter
            // from the mouse and not one per button.
            inputs_.push_back({-1 - b, static_cast<PointerButton>(b), in.mousePosition(), in.mouseDelta(),
                               mb.down[k], mb.up[k], false, mb.held[k], b == 0});
        }
    }
    for (const PointerInput& i : inputs_) {
        Pointer& p = Get(i.id);
        p.seen = true;
        Run(p, i, now);
    }
    // A pointer that is no longer reported ends without a click.
    for (auto& p : pointers_) {
        if (p.seen) continue;
        if (p.down) Release(p, nullptr, true);
        if (!p.hovered.empty()) EnterExit(p, nullptr);
    }
    // The wheel goes to what the mouse is over.
    Vec2 wheel = in.wheel();
    if (wheel.x != 0 || wheel.y != 0) {
        bool overUI;
        RaycastResult r = Hit(in.mousePosition(), overUI);
        if (SceneObject* target = FindPointerHandler(r.object(), kScroll)) {
            // The wheel has no pointer of its own and borrows the left button's record.
            Pointer& p = Get(-1);
            p.data.position = in.mousePosition();
            p.data.scrollDelta = wheel;
            SendPointerEvent(target, kScroll, p.data);
            // Cleared so that later events of this pointer do not carry an old wheel movement.
            p.data.scrollDelta = {};
        }
    }
}

// The order of steps lets a press and release within one frame still give down, up and click. Drag
// runs before Release, so movement in the last frame reaches the drag object before the up.
void EventSystem::Run(Pointer& p, const PointerInput& in, double now) {
    PointerEventData& d = p.data;
    d.button = in.button;
    d.position = in.position;
    d.delta = in.delta;
    bool overUI;
    d.pointerCurrentRaycast = Hit(in.position, overUI);
    p.overUI = overUI;
    SceneObject* obj = d.pointerCurrentRaycast.object();
    bool touch = in.id >= 0;
    // Touches hover only while down; the mouse's left pointer always.
    if (in.hovers && (!touch || in.pressed || p.down)) EnterExit(p, obj);
    if (in.pressed) Press(p, obj, now);
    if (p.down) Drag(p);
    if (in.released || in.canceled) {
        Release(p, obj, in.canceled);
        // A lifted finger is over nothing, so everything it had entered gets its exit now.
        if (touch) EnterExit(p, nullptr);
    }
}

void EventSystem::Press(Pointer& p, SceneObject* hit, double now) {
    PointerEventData& d = p.data;
    if (p.down) Release(p, hit, true);  // a press we never saw released
    d.eligibleForClick = true;
    // The movement that led up to the press does not count as part of it.
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.used = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.rawPointerPress.Reset(hit);
    SceneObject* down = FindPointerHandler(hit, kPointerDown);
    // Without a press receiver the click receiver still takes the press.
    SceneObject* target = down ? down : FindPointerHandler(hit, kPointerClick);
    // Time is measured from the previous press on the same target. With multiClickTime 0.3,
    // presses at 1.0, 1.2 and 1.6 s count 1, 2 and 1, since the last gap is 0.4.
    if (target && p.lastClickObject.Is(target) && now - d.clickTime < multiClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    p.lastClickObject.Reset(target);
    d.pointerPress.Reset(target);
    d.pointerDrag.Reset(FindPointerHandler(hit, kDragEvents));
    // Set before anything is sent, so a handler that calls Reset also ends this press.
    p.down = true;
    if (down) SendPointerEvent(down, kPointerDown, d);
    // Read through the handle again, since the down handler may have destroyed the object.
    if (SceneObject* drag = d.pointerDrag.Get()) SendPointerEvent(drag, kInitializePotentialDrag, d);
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    SceneObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging) {
        if (!d.IsPointerMoving()) return;
        Vec2 moved = d.position - d.pressPosition;
        // Squared lengths save a root. With a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (6, 8) gives 100 and starts the drag.
        if (d.useDragThreshold && moved.SqrLength() < dragThreshold * dragThreshold) return;
        d.dragging = true;
        // A press that became a drag is no click, whatever it is released over.
        d.eligibleForClick = false;
        SendPointerEvent(drag, kBeginDrag, d);
        // When a child such as a button took the press and a parent takes the drag, the child gets
        // its up now and is let go, so Release sends it nothing more. An object that takes both
        // keeps the press until release.
        if (SceneObject* press = d.pointerPress.Get(); press && press != drag) {
            SendPointerEvent(press, kPointerUp, d);
            d.pointerPress.Reset();
            d.rawPointerPress.Reset();
        }
    }
    // The frame that begins a drag also sends the first drag event, unless the begin-drag handler
    // got rid of the object.
    if (d.IsPointerMoving())
        if (SceneObject* dr = d.pointerDrag.Get()) SendPointerEvent(dr, kDrag, d);
}

void EventSystem::Release(Pointer& p, SceneObject* hit, bool canceled) {
    PointerEventData& d = p.data;
    if (!p.down) return;
    // Cleared before the events go out, so a handler that calls Reset cannot release the same
    // press twice.
    p.down = false;
    SceneObject* press = d.pointerPress.Get();
    if (press) SendPointerEvent(press, kPointerUp, d);
    // The release may land on another child, as long as the search upwards arrives at the object
    // that took the press.
    if (!canceled && press && d.eligibleForClick && FindPointerHandler(hit, kPointerClick) == press)
        SendPointerEvent(press, kPointerClick, d);
    if (d.dragging)
        if (SceneObject* drag = d.pointerDrag.Get()) SendPointerEvent(drag, kEndDrag, d);
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
}

void EventSystem::EnterExit(Pointer& p, SceneObject* target) {
    PointerEventData& d = p.data;
    SceneObject* cur = d.pointerEnter.Get();
    if (target && target == cur) return;
    // A destroyed hover target also reads as null here. Its surviving parents then get an exit,
    // and the new chain is entered from scratch.
    if (!target || !cur) {
        for (auto& h : p.hovered)
            if (SceneObject* o = h.Get()) SendPointerEvent(o, kPointerExit, d);
        p.hovered.clear();
        d.pointerEnter.Reset();
        if (!target) return;
    }
    // Objects above both the old and the new target stay entered.
    SceneObject* common = nullptr;
    for (Transform* t = &target->transform(); t && !common; t = t->parent())
        for (auto& h : p.hovered)
            if (h.Get() == &t->gameObject()) {
                common = &t->gameObject();
                break;
            }
    // The list runs from the innermost object outwards, so everything from common on is shared and
    // stays entered. Moving from child B to child C of A sends exit to B and enter to C, and
    // nothing to A.
    for (auto& h : p.hovered) {
        SceneObject* o = h.Get();
        if (!o) continue;
        if (o == common) break;
        SendPointerEvent(o, kPointerExit, d);
    }
    p.hovered.clear();
    for (Transform* t = &target->transform(); t; t = t->parent())
        p.hovered.push_back(Handle<SceneObject>(&t->gameObject()));
    // The new hover is recorded before the enters are sent, so a handler that looks at the pointer
    // sees where it is now.
    d.pointerEnter.Reset(target);
    for (Transform* t = &target->transform(); t && &t->gameObject() != common; t = t->parent())
        SendPointerEvent(&t->gameObject(), kPointerEnter, d);
}

// Presses end as cancelled: up and end-drag are sent, but no click. The records stay in the list
// for reuse.
void EventSystem::Reset() {
    for (auto& p : pointers_) {
        if (p.down) Release(p, nullptr, true);
        EnterExit(p, nullptr);
        p.seen = false;
        p.overUI = false;
    }
}

}  // namespace engine
