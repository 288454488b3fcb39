/*
 * Moves a content rectangle behind a view by drag, wheel, glide and spring. UpdateBounds measures
 * both rectangles in the view's space, and CalculateOffset tells from those bounds how far the
 * content must move to leave no gap, so they must be fresh before an offset is taken. Drag and
 * wheel events set the position at once; LateUpdate springs back or glides when no drag is on,
 * measures velocity during one, and reports a changed position through onValueChanged. Normalized
 * positions run from 0, the content's left or bottom edge in view, to 1, its right or top.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/event_fields.h"
#include "engine/ui/rect_transform.h"

namespace engine {

LW_REGISTER(ScrollRect) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("interactable", &ScrollRect::interactable);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("elasticity", &ScrollRect::elasticity);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.Field("velocity", &ScrollRect::velocity);
    t.Field("onValueChanged", &ScrollRect::onValueChanged);
}

namespace {

// Approaches viewSize without reaching it, so the pull stiffens: 100 past the edge of a 200 view
// gives about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float a = std::fabs(overStretching);
    return (1.f - 1.f / (a * 0.55f / viewSize + 1.f)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// The spring of the elastic edges: critically damped, as smooth steps usually are.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Close to exp(-x) by a polynomial (about 0.368 at x 1), and still between 0 and 1 for a long
    // frame, so the step stays stable.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when out has reached or passed the target: it stops there with speed 0 rather than
    // swinging across.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

float AxisOf(Vec2 v, int a) {
    return a == 0 ? v.x : v.y;
}
float& AxisRef(Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() {
    if (RectTransform* v = viewport.Get()) return v;
    RectTransform* r = ownRect_.Get();
    if (!r && hasOwner()) {
        r = gameObject().GetComponent<RectTransform>();
        ownRect_.Reset(r);
    }
    return r;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) {
        viewBounds_ = contentBounds_ = {};
        return;
    }
    viewBounds_ = view->rect();
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 mx{-mn.x, -mn.y};
    for (auto& w : corners) {
        Vec2 p = view->ScreenToLocal(w.xy());
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled it, growing about its pivot.
    Vec2 excess{viewBounds_.width - (mx.x - mn.x), viewBounds_.height - (mx.y - mn.y)};
    for (int a = 0; a < 2; ++a) {
        float ex = AxisOf(excess, a);
        if (ex > 0) {
            // A 200-high content in a 300-high view with pivot y 1 has 100 to spare: all of it
            // goes below, so the top stays put.
            float pv = AxisOf(c->pivot, a);
            AxisRef(mn, a) -= ex * pv;
            AxisRef(mx, a) += ex * (1.f - pv);
        }
    }
    contentBounds_ = UiRect::MinMax(mn, mx);
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 mn = contentBounds_.min() + delta, mx = contentBounds_.max() + delta;
    const bool on[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!on[a]) continue;
        // With the view at 0 to 300, content at 20 to 620 leaves a gap on the left, offset -20; at
        // -400 to 200 the gap is on the right, offset 100. UpdateBounds made the content at least
        // as large as the view, so both ends cannot gap at once.
        float minOffset = AxisOf(viewBounds_.min(), a) - AxisOf(mn, a);
        float maxOffset = AxisOf(viewBounds_.max(), a) - AxisOf(mx, a);
        if (minOffset < -0.001f)
            AxisRef(offset, a) = minOffset;
        else if (maxOffset > 0.001f)
            AxisRef(offset, a) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 cur = c->GetAnchoredPosition();
    // A locked axis keeps its place whatever the caller worked out for it.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& e) {
    if (e.button == PointerButton::Left) velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* view = ViewRect();
    if (e.button != PointerButton::Left || !interactable || !content || !view) return;
    UpdateBounds();
    // From where the finger went down, so the content stays under it through the threshold.
    pointerStart_ = view->ScreenToLocal(e.pressPosition);
    contentStart_ = content->GetAnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* view = ViewRect();
    if (!dragging_ || e.button != PointerButton::Left || !content || !view) return;
    UpdateBounds();
    Vec2 local = view->ScreenToLocal(e.position);
    // Counted from the drag's start, so the last event's rubber pull is not applied on top of
    // itself.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    Vec2 cur = content->GetAnchoredPosition();
    Vec2 offset = CalculateOffset(pos - cur);
    // This puts the content at the edge; an elastic view then lets it back out by the softened
    // amount.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    if (!content || !interactable) return;
    UpdateBounds();
    // The wheel turned away from the player reveals what lies above (or to the left).
    Vec2 d{-e.scrollDelta.x, -e.scrollDelta.y};
    if (vertical && !horizontal) {
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = -d.y;
        d.y = 0;
    }
    Vec2 cur = content->GetAnchoredPosition();
    Vec2 pos = cur + d * scrollSensitivity;
    // Elastic content may overshoot here; the spring in LateUpdate brings it back.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - cur);
    SetContentPosition(pos);
}

void ScrollRect::OnEnable() {
    dragging_ = false;
    havePrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
    havePrev_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled, so scrolling goes on while game time is slowed or paused.
    float dt = Time::unscaledDeltaTime();
    UpdateBounds();
    Vec2 offset = CalculateOffset({});
    Vec2 before = c->GetAnchoredPosition();
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity != Vec2{})) {
        Vec2 pos = before;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && AxisOf(offset, a) != 0) {
                float speed = AxisOf(velocity, a);
                AxisRef(pos, a) = SmoothDamp(AxisOf(before, a), AxisOf(before, a) + AxisOf(offset, a), speed,
                                             elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                AxisRef(velocity, a) = speed;
            } else if (inertia) {
                float& v = AxisRef(velocity, a);
                // The rate is the share of speed left after one second, independent of frame rate:
                // 0.25 over half a second halves it.
                v *= std::pow(Mathf::Clamp01(decelerationRate), dt);
                if (std::fabs(v) < 1) v = 0;
                AxisRef(pos, a) += v * dt;
            } else {
                AxisRef(velocity, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The bounds were measured at before, so only the step from there is passed.
            offset = CalculateOffset(pos - before);
            pos += offset;
        }
        SetContentPosition(pos);
    }
    Vec2 now = c->GetAnchoredPosition();
    if (dragging_ && inertia && dt > 0 && havePrev_) {
        Vec2 fresh = (now - prevPosition_) / dt;
        // At 0.02 s a fifth of the fresh speed is blended in, so one jerky frame does not decide
        // the glide, and holding still lets it fade.
        float k = Mathf::Clamp01(dt * 10);
        velocity = velocity + (fresh - velocity) * k;
    }
    // Compares whole frames, so moves by drag, wheel, glide or other code are reported here alike.
    if (havePrev_ && !(now == prevPosition_)) onValueChanged.Invoke(normalizedPosition());
    prevPosition_ = now;
    havePrev_ = true;
}

Vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vec2 out{};
    for (int a = 0; a < 2; ++a) {
        float contentSize = AxisOf(contentBounds_.size(), a), viewSize = AxisOf(viewBounds_.size(), a);
        float room = contentSize - viewSize;
        // Dividing by almost no room would give wild values, so the answer falls to 0 or 1.
        if (room <= 0.0001f) {
            AxisRef(out, a) = AxisOf(viewBounds_.min(), a) > AxisOf(contentBounds_.min(), a) ? 1.f : 0.f;
            continue;
        }
        AxisRef(out, a) = (AxisOf(viewBounds_.min(), a) - AxisOf(contentBounds_.min(), a)) / room;
    }
    return out;
}

void ScrollRect::SetNormalizedAxis(int axis, float v) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float contentSize = AxisOf(contentBounds_.size(), axis), viewSize = AxisOf(viewBounds_.size(), axis);
    float room = contentSize - viewSize;
    // The reverse of normalizedPosition: 0.5 with room 300 puts the content's minimum 150 below
    // the view's. v is not clamped, and the axis moves even if horizontal or vertical is off.
    float wantMin = AxisOf(viewBounds_.min(), axis) - v * room;
    float delta = wantMin - AxisOf(contentBounds_.min(), axis);
    if (std::fabs(delta) < 0.0001f) return;
    Vec2 pos = c->GetAnchoredPosition();
    AxisRef(pos, axis) += delta;
    c->SetAnchoredPosition(pos);
    UpdateBounds();
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedAxis(0, v);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedAxis(1, v);
}

}  // namespace engine
