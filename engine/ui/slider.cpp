/*
 * Keeps a number inside its range and mirrors it in the anchors of the fill and the handle. A
 * press or drag goes through UpdateDrag, which turns the screen point into a fraction of the
 * track, and on to Set, which clamps, moves the visuals and raises the event. OnEnable clamps
 * silently, and LateUpdate repeats the check every frame.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/event_fields.h"
#include "engine/ui/rect_transform.h"

namespace engine {

LW_REGISTER(Slider) {
    t.Base<Selectable>();
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", &Slider::value);
    t.Field("onValueChanged", &Slider::onValueChanged);
}

// Sorting the ends lets minValue be larger than maxValue. A NaN kept as the value would differ
// from itself and make LateUpdate announce a change every frame, so it becomes the low end.
float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    // Works for swapped ends too: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
    return Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(n));
}

void Slider::Set(float v, bool sendCallback) {
    float nv = Clamp(v);
    if (nv == value) {
        UpdateVisuals();
        return;
    }
    value = nv;
    // The visuals move before the event, so listeners see them up to date.
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value = Clamp(value);
    UpdateVisuals();
}

void Slider::LateUpdate() {
    // Catches a value written straight into the field.
    float v = Clamp(value);
    // Only a value that clamping alters raises the event: 1.5 in 0..1 becomes 1 and is announced,
    // while 0.5 written directly just moves the visuals.
    if (v != value) Set(v, true);
    UpdateVisuals();
}

// At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; the handle has both anchors at
// 0.3 or 0.7.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    if (RectTransform* f = fillRect.Get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        if (reversed())
            (axis == 0 ? mn.x : mn.y) = 1.f - n;
        else
            (axis == 0 ? mx.x : mx.y) = n;
        if (!(f->anchorMin == mn) || !(f->anchorMax == mx)) f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.Get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        float at = reversed() ? 1.f - n : n;
        (axis == 0 ? mn.x : mn.y) = at;
        (axis == 0 ? mx.x : mx.y) = at;
        if (!(h->anchorMin == mn) || !(h->anchorMax == mx)) h->SetAnchors(mn, mx);
    }
}

RectTransform* Slider::TrackRect() {
    // The area the handle (or else the fill) moves in; the slider itself without either.
    if (RectTransform* h = handleRect.Get())
        if (RectTransform* p = h->parentRect()) return p;
    if (RectTransform* f = fillRect.Get())
        if (RectTransform* p = f->parentRect()) return p;
    return gameObject().GetComponent<RectTransform>();
}

void Slider::UpdateDrag(Vec2 screen) {
    RectTransform* track = TrackRect();
    if (!track) return;
    UiRect r = track->rect();
    Vec2 local = track->ScreenToLocal(screen) - grabOffset_;
    float size = horizontal() ? r.width : r.height;
    if (size <= 0) return;
    // With r.x = -100 and a width of 200, local.x = -40 gives 60 / 200 = 0.3. Points beyond the
    // track are clamped later.
    float n = horizontal() ? (local.x - r.x) / size : (local.y - r.y) / size;
    if (reversed()) n = 1.f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    // Clears the offset of an earlier handle grab, which would shift this press.
    grabOffset_ = {};
    // Grabbing the handle keeps it under the finger; anywhere else the value jumps there.
    if (RectTransform* h = handleRect.Get(); h && h->ContainsScreenPoint(e.position)) {
        if (RectTransform* track = TrackRect()) {
            Vec2 handleCentre = track->ScreenToLocal(h->transform().TransformPoint(h->rect().center()).xy());
            // Grabbed 5 units right of its centre, the handle keeps an offset of 5, which
            // UpdateDrag subtracts.
            grabOffset_ = track->ScreenToLocal(e.position) - handleCentre;
        }
        return;
    }
    UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(const PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnDrag(const PointerEventData& e) {
    // Checked on each move, so a slider disabled during a drag stops following.
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(e.position);
}

}  // namespace engine
