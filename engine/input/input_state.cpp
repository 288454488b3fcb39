/*
 * Turns raw input events into state that stays fixed for a whole frame. Push only queues;
 * BeginFrame clears the previous frame's flags, then replays the queue through Apply until one
 * event is refused. That event and everything behind it stay queued, in order, for the next frame.
 * The mouse and the primary finger share one pointer position and feed the same pointer delta,
 * while fingers, buttons and keys all raise the same any-key flag.
 */
#include "engine/input/input_state.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr size_t kMaxQueued = 4096;
// Measured from the last release to the next press on clock_, which moves only in BeginFrame, so
// the resolution is one frame.
constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapDistance = 30.f;
}  // namespace

InputState::InputState() {
    queue_.reserve(256);
    carry_.reserve(256);
    fingers_.reserve(16);
}

// Held buttons and keys are dropped without an up flag, and their later releases are ignored as
// strays. Pointer positions, the clock, the last tap and a pending quit survive, so the next
// movement is measured from the old position.
void InputState::Clear() {
    queue_.clear();
    carry_.clear();
    fingers_.clear();
    mouse_ = {};
    keys_ = {};
    keysDown_ = {};
    keysUp_ = {};
    keysHeld_ = 0;
    anyKeyDown_ = false;
    hasPrimary_ = simHeld_ = simDown_ = simUp_ = false;
    wheel_ = mouseDelta_ = pointerDelta_ = {};
}

void InputState::Push(const InputEvent& e) {
    if (queue_.size() >= kMaxQueued) {
        // Only a stalled program gets here; movement is the part that can be lost.
        if (e.type == InputEvent::Type::MouseMove || e.type == InputEvent::Type::TouchMove) return;
        Log::Warn("input: event queue full, dropping an event");
        return;
    }
    queue_.push_back(e);
}

// The reference points into fingers_, so it must not be kept past the next BeginFrame or Clear.
const Touch& InputState::touch(int index) const {
    if (index < 0 || index >= touchCount()) return empty_;
    return fingers_[static_cast<size_t>(index)].t;
}

bool InputState::TakeQuitRequest() {
    bool q = quit_;
    quit_ = false;
    return q;
}

// May return a finger that already ended this frame, so callers check its phase. The pointer is
// good only until fingers_ changes.
InputState::Finger* InputState::FindFinger(int64_t raw) {
    for (auto& f : fingers_)
        if (f.raw == raw) return &f;
    return nullptr;
}

// Ends after at most one more try than there are fingers. With ids 0 and 2 taken it returns 1; a
// finger that ended this frame still holds its id.
int InputState::LowestFreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& f : fingers_)
            if (f.t.fingerId == id) used = true;
        if (!used) return id;
    }
}

// Adds up, so several moves in one frame give their total. A jump from the mouse to a finger
// counts as movement too.
void InputState::MovePointer(Vec2 p) {
    pointerDelta_ += p - pointerPos_;
    pointerPos_ = p;
}

// Flags must be cleared before the queue is replayed, because Apply reads them to decide what
// still fits into this frame.
void InputState::BeginFrame(float dt) {
    frameDt_ = dt;
    clock_ += dt;
    // Age the previous frame.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [](const Finger& f) {
                                      return f.t.phase == TouchPhase::Ended ||
                                             f.t.phase == TouchPhase::Canceled;
                                  }),
                   fingers_.end());
    for (auto& f : fingers_) {
        f.t.phase = TouchPhase::Stationary;
        f.t.deltaPosition = {};
        f.t.deltaTime = dt;
        f.beganThisFrame = false;
    }
    mouse_.down = {};
    mouse_.up = {};
    simDown_ = simUp_ = false;
    keysDown_ = {};
    keysUp_ = {};
    anyKeyDown_ = false;
    wheel_ = mouseDelta_ = pointerDelta_ = {};

    // Apply what fits; the rest waits, in order.
    size_t i = 0;
    // Stops at the first refusal instead of skipping it, which keeps the order. For down, up, down
    // of one button queued together, the first frame takes the down, the second the up and the
    // third the last down.
    for (; i < queue_.size(); ++i)
        if (!Apply(queue_[i])) break;
    carry_.clear();
    carry_.insert(carry_.end(), queue_.begin() + static_cast<long>(i), queue_.end());
    // Swapping lets both vectors keep their capacity from frame to frame.
    std::swap(queue_, carry_);
}

// True means consumed, even if the event was ignored. False has to be returned before any state
// changes, since the same event is applied again next frame.
bool InputState::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::MouseMove:
            mouseSeen_ = true;
            mouseDelta_ += e.position - mousePos_;
            mousePos_ = e.position;
            MovePointer(e.position);
            return true;
        case T::MouseDown:
        case T::MouseUp: {
            if (!Valid(e.button)) return true;
            bool pressing = e.type == T::MouseDown;
            size_t b = static_cast<size_t>(e.button);
            // A press waits if this button already went up in this frame, and a release waits if
            // it went down.
            if (pressing ? mouse_.up[b] : mouse_.down[b]) return false;
            mouseSeen_ = true;
            mouseDelta_ += e.position - mousePos_;
            mousePos_ = e.position;
            MovePointer(e.position);
            if (mouse_.held[b] == pressing) return true;  // a repeated press or a stray release
            mouse_.held[b] = pressing;
            (pressing ? mouse_.down[b] : mouse_.up[b]) = true;
            if (pressing) anyKeyDown_ = true;
            return true;
        }
        case T::Wheel:
            wheel_ += e.wheel;
            return true;
        case T::TouchDown: {
            if (Finger* f = FindFinger(e.finger)) {
                // The same raw id came back in the frame it lifted. The old touch must be seen
                // ending first, and FindFinger could not tell two entries apart.
                if (f->t.phase == TouchPhase::Ended || f->t.phase == TouchPhase::Canceled) return false;
                // A second down for a finger we know: read it as movement.
                f->t.deltaPosition += e.position - f->t.position;
                f->t.position = e.position;
                if (f->t.phase != TouchPhase::Began) f->t.phase = TouchPhase::Moved;
                return true;
            }
            if (fingers_.size() >= 32) return true;  // more fingers than any hand has
            // When the primary finger lifts while others stay down, none of them takes over; a new
            // primary needs all fingers up first.
            bool othersDown = false;
            for (auto& o : fingers_)
                if (o.t.phase != TouchPhase::Ended && o.t.phase != TouchPhase::Canceled) othersDown = true;
            bool becomesPrimary = simulateMouseWithTouches && !hasPrimary_ && !othersDown;
            // The primary pointer went up this frame: its next press waits a frame.
            if (becomesPrimary && simUp_) return false;
            Finger f;
            f.raw = e.finger;
            f.beganThisFrame = true;
            f.t.fingerId = LowestFreeFingerId();
            f.t.phase = TouchPhase::Began;
            f.t.position = f.t.rawPosition = e.position;
            f.t.deltaTime = frameDt_;
            bool near = (e.position - lastTapPos_).Length() <= kMultiTapDistance;
            // A press 0.2 s after the last release and 20 pixels away continues the count, 1
            // becoming 2; after 0.4 s it starts again at 1. A negative lastTapTime_ means no tap
            // yet.
            f.t.tapCount = (lastTapTime_ >= 0 && clock_ - lastTapTime_ <= kMultiTapSeconds && near)
                               ? lastTapCount_ + 1
                               : 1;
            fingers_.push_back(f);
            anyKeyDown_ = true;
            if (becomesPrimary) {
                hasPrimary_ = true;
                primaryRaw_ = e.finger;
                simHeld_ = true;
                simDown_ = true;
                MovePointer(e.position);
            }
            return true;
        }
        case T::TouchMove: {
            Finger* f = FindFinger(e.finger);
            if (!f || f->t.phase == TouchPhase::Ended || f->t.phase == TouchPhase::Canceled) return true;
            f->t.deltaPosition += e.position - f->t.position;
            f->t.position = e.position;
            if (f->t.phase != TouchPhase::Began) f->t.phase = TouchPhase::Moved;
            if (hasPrimary_ && primaryRaw_ == e.finger) MovePointer(e.position);
            return true;
        }
        case T::TouchUp:
        case T::TouchCancel: {
            Finger* f = FindFinger(e.finger);
            if (!f || f->t.phase == TouchPhase::Ended || f->t.phase == TouchPhase::Canceled) return true;
            // Holds back a cancel as well as a lift, so a new finger shows as Began for one full
            // frame.
            if (f->beganThisFrame) return false;
            f->t.deltaPosition += e.position - f->t.position;
            if (e.type == T::TouchUp) f->t.position = e.position;
            f->t.phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            // A cancelled touch is no tap and leaves the earlier tap's data as it was.
            if (e.type == T::TouchUp) {
                lastTapTime_ = clock_;
                lastTapPos_ = f->t.position;
                lastTapCount_ = f->t.tapCount;
            }
            if (hasPrimary_ && primaryRaw_ == e.finger) {
                if (e.type == T::TouchUp) MovePointer(e.position);
                hasPrimary_ = false;
                simHeld_ = false;
                simUp_ = true;
            }
            return true;
        }
        case T::KeyDown:
        case T::KeyUp: {
            if (e.key == Key::None || e.key >= Key::Count) return true;
            size_t k = Index(e.key);
            bool pressing = e.type == T::KeyDown;
            if (pressing ? keysUp_[k] : keysDown_[k]) return false;
            if (keys_[k] == pressing) return true;
            keys_[k] = pressing;
            // Changes only when keys_[k] flips, so it equals the number of held keys and anyKey
            // needs no scan.
            keysHeld_ += pressing ? 1 : -1;
            (pressing ? keysDown_[k] : keysUp_[k]) = true;
            if (pressing) anyKeyDown_ = true;
            return true;
        }
        case T::Quit:
            quit_ = true;
            return true;
    }
    return true;
}

}  // namespace engine
