#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform;

// Places the active children of its object in a row (axis 0) or a column (axis 1), each at
// its own size, `spacing` apart inside the padding, aligned by childAlignment. fitContent
// makes the object as long as its row, which is what a scroll view's content wants.
class LayoutGroup : public Component {
    LW_COMPONENT(LayoutGroup)
public:
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool stretchCross = false;  // children fill the other direction
    bool fitContent = false;

    // Runs in the layout before the children are placed; `self` is this object's rectangle.
    virtual void Arrange(RectTransform& self);

protected:
    int axis_ = 0;
};

}  // namespace engine
