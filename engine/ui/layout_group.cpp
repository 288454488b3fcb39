/*
 * Lays out a run of children in two passes over the same filter, active ones with a RectTransform.
 * The first sums their lengths, after which the object may be resized to fit; the second writes
 * anchors, size and position into each child's fields. The transforms themselves move only when
 * RectTransform::Sync next runs on those children.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

LW_REGISTER(LayoutGroup) {
    t.Field("paddingLeft", &LayoutGroup::paddingLeft);
    t.Field("paddingRight", &LayoutGroup::paddingRight);
    t.Field("paddingTop", &LayoutGroup::paddingTop);
    t.Field("paddingBottom", &LayoutGroup::paddingBottom);
    t.Field("spacing", &LayoutGroup::spacing);
    t.Field("childAlignment", &LayoutGroup::childAlignment);
    t.Field("stretchCross", &LayoutGroup::stretchCross);
    t.Field("fitContent", &LayoutGroup::fitContent);
}

void LayoutGroup::Arrange(RectTransform& self) {
    const auto& kids = transform().children();
    float along = 0;
    int count = 0;
    for (Transform* ch : kids) {
        if (!ch->gameObject().activeSelf()) continue;
        RectTransform* rt = ch->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        UiRect r = rt->rect();
        along += axis_ == 0 ? r.width : r.height;
        ++count;
    }
    // Gaps lie between children only: three of them have two.
    if (count > 1) along += spacing * (count - 1);
    float padAlong = axis_ == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    if (fitContent)
        self.SetSizeWithCurrentAnchors(
            axis_ == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, along + padAlong);
    // Taken after the resize, as both the size and the corner's offset from the pivot may have
    // changed.
    UiRect me = self.rect();
    // The alignment is read as row * 3 + column: 5 gives row 1, column 2, the middle right.
    int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    float innerX0 = me.x + paddingLeft, innerX1 = me.x + me.width - paddingRight;
    float innerY0 = me.y + paddingBottom, innerY1 = me.y + me.height - paddingTop;

    // Start of the run along the axis, from the alignment's position in that direction.
    float free = (axis_ == 0 ? innerX1 - innerX0 : innerY1 - innerY0) - along;
    float k = axis_ == 0 ? col * 0.5f : (2 - row) * 0.5f;  // rows run top to bottom
    // A column starts at its top edge: k is 1 for the upper row, giving innerY1, and 0 for the
    // lower, which leaves all the free space above.
    float cursor = axis_ == 0 ? innerX0 + free * k : innerY1 - free * (1.f - k);

    for (Transform* ch : kids) {
        if (!ch->gameObject().activeSelf()) continue;
        RectTransform* rt = ch->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        Vec2 size = rt->rect().size();
        if (stretchCross) {
            if (axis_ == 0)
                size.y = innerY1 - innerY0;
            else
                size.x = innerX1 - innerX0;
        }
        float x0, y0;
        if (axis_ == 0) {
            x0 = cursor;
            cursor += size.x + spacing;
            float room = innerY1 - innerY0 - size.y;
            y0 = innerY0 + room * (row == 0 ? 1.f : row == 1 ? 0.5f : 0.f);
        } else {
            y0 = cursor - size.y;
            cursor -= size.y + spacing;
            float room = innerX1 - innerX0 - size.x;
            x0 = innerX0 + room * (col * 0.5f);
        }
        // Pinned to our bottom-left corner at its own size.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = size;
        // With me.x -150, x0 -140, width 100 and pivot 0.5 this gives 60: the pivot's distance
        // from our left edge.
        rt->anchoredPosition = {x0 + size.x * rt->pivot.x - me.x, y0 + size.y * rt->pivot.y - me.y};
    }
}

}  // namespace engine
