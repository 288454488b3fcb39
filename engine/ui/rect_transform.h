#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// The rectangle of an interface element, placed in its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle: equal anchors pin the element to a point,
// apart they stretch it. The size is the anchors' span plus sizeDelta; the pivot (a fraction of
// the element's own rectangle) sits at the anchors' reference point plus anchoredPosition.
//
// The element's Transform stays the truth for position: its local position is the pivot's place
// relative to the parent's pivot, so world positions of interface elements are screen pixels
// (origin bottom-left) and code that moves transform().position moves the element; the next
// layout (or GetAnchoredPosition) reads the move back into anchoredPosition.
class RectTransform : public Component {
    LW_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};

    void OnCreate() override;

    // The rectangle in the element's own space (the pivot at the origin), from the parent's
    // current size.
    UiRect rect() const;
    Vec2 GetAnchoredPosition();
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 p);
    // Makes the size along `axis` equal to `size` with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners in world (screen) space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]) const;
    // The screen-space box around the corners.
    UiRect screenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // The screen point in this element's own space (pivot at the origin).
    Vec2 ScreenToLocal(Vec2 screen) const;

    // The parent's rectangle in the parent's space; the whole screen for a top element.
    UiRect ParentRect() const;
    RectTransform* parentRect() const;
    // Layout: places the transform from the anchors in `parentRect` (the parent's own space),
    // first reading back a move made through the transform.
    void Sync(const UiRect& parentRect);
    // A canvas drives its root: the whole screen, `scale` screen pixels per canvas unit.
    void DriveAsCanvasRoot(int screenW, int screenH, float scale);

private:
    Vec2 AnchorReference(const UiRect& parentRect) const;
    Vec2 SizeIn(const UiRect& parentRect) const;
    void Resync();
    Vec2 lastAnchored_{};
    Vec2 lastLocal_{};
    bool tracked_ = false;
};

}  // namespace engine
