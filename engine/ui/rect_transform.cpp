/*
 * Computes an element's rectangle from its anchors and keeps the fields and the Transform's
 * position in step. rect() asks the parent for its rectangle on each call, up to the topmost one,
 * which is measured against the screen, so sizes are not cached. Sync compares both sides with
 * lastAnchored_ and lastLocal_ to tell which of them moved, then updates the other. The setters
 * therefore wrap their change in two Resyncs, while a canvas root is placed by DriveAsCanvasRoot.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/input/screen.h"

namespace engine {

LW_REGISTER(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
}

void RectTransform::OnCreate() {
    // What the data set is the starting point; only later moves of the transform count.
    lastAnchored_ = anchoredPosition;
    lastLocal_ = transform().localPosition().xy();
    tracked_ = true;
}

RectTransform* RectTransform::parentRect() const {
    if (!hasOwner()) return nullptr;
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::ParentRect() const {
    if (RectTransform* p = parentRect()) return p->rect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vec2 RectTransform::SizeIn(const UiRect& pr) const {
    return {pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

// Stretched anchors are blended by the pivot: 0 and 1 in a parent from -200 to 200 refer to 0 with
// pivot 0.5, and to -200 with pivot 0.
Vec2 RectTransform::AnchorReference(const UiRect& pr) const {
    Vec2 amin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vec2 amax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    return {amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
}

UiRect RectTransform::rect() const {
    Vec2 s = SizeIn(ParentRect());
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::Sync(const UiRect& pr) {
    if (!hasOwner()) return;
    Transform& t = transform();
    Vec3 local = t.localPosition();
    Vec2 ref = AnchorReference(pr);
    // First sync without OnCreate: there is nothing to compare with, so the fields place the
    // transform.
    if (!tracked_) {
        tracked_ = true;
    } else if (!(anchoredPosition == lastAnchored_)) {
        // The field was set directly: it wins.
    } else if (local.x != lastLocal_.x || local.y != lastLocal_.y) {
        anchoredPosition = local.xy() - ref;
        lastAnchored_ = anchoredPosition;
        lastLocal_ = local.xy();
        return;  // the transform keeps the exact place it was given
    }
    Vec2 want = ref + anchoredPosition;
    if (want.x != local.x || want.y != local.y) t.SetLocalPosition({want.x, want.y, local.z});
    // Saving both sides here is what lets the next call see a change on either.
    lastAnchored_ = anchoredPosition;
    lastLocal_ = want;
}

void RectTransform::Resync() {
    Sync(ParentRect());
}

Vec2 RectTransform::GetAnchoredPosition() {
    Resync();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Resync();  // reads back any earlier move of the transform first
    anchoredPosition = p;
    Resync();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    Resync();
    sizeDelta = s;
    Resync();
}

void RectTransform::SetAnchors(Vec2 mn, Vec2 mx) {
    // Flushes a pending move while the old anchors still apply; afterwards it would be measured
    // against the new reference point.
    Resync();
    anchorMin = mn;
    anchorMax = mx;
    Resync();
}

void RectTransform::SetPivot(Vec2 p) {
    Resync();
    pivot = p;
    Resync();
}

// Solves SizeIn for sizeDelta: a span from 0 to 1 in a 400-wide parent needs -100 to be 300 wide.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    UiRect pr = ParentRect();
    Resync();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
    Resync();
}

void RectTransform::DriveAsCanvasRoot(int screenW, int screenH, float scale) {
    if (!hasOwner()) return;
    if (!(scale > 0)) scale = 1;
    anchorMin = anchorMax = {0, 0};
    pivot = {0.5f, 0.5f};
    sizeDelta = {screenW / scale, screenH / scale};
    Transform& t = transform();
    Vec3 ps = t.parent() ? t.parent()->lossyScale() : Vec3{1, 1, 1};
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.f : v; };
    // Divides out the parent's scale so that one canvas unit covers scale pixels; safe swaps a
    // near-zero divisor for 1.
    t.SetLocalScale({scale / safe(ps.x), scale / safe(ps.y), 1});
    t.SetPosition({screenW * 0.5f, screenH * 0.5f, t.position().z});
    if (t.parent()) t.SetEulerZ(0);
    // Recorded as the last known state, so the next Sync does not take this placement for an
    // outside move.
    anchoredPosition = lastAnchored_ = t.localPosition().xy();
    lastLocal_ = anchoredPosition;
    tracked_ = true;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    UiRect r = rect();
    const Transform& t = transform();
    out[0] = t.TransformPoint({r.x, r.y, 0});
    out[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

UiRect RectTransform::screenRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    Vec2 mn = c[0].xy(), mx = c[0].xy();
    for (int i = 1; i < 4; ++i) {
        mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
        mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
    }
    return UiRect::MinMax(mn, mx);
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    return transform().InverseTransformPoint(screen).xy();
}

// Tested in the element's own space, so a rotated element is hit by its true shape, not by
// screenRect's larger box.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    return rect().Contains(ScreenToLocal(screen));
}

}  // namespace engine
