#pragma once
#include "engine/ui/layout_group.h"

namespace engine {

// Children one under another, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
    LW_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() { axis_ = 1; }
};

}  // namespace engine
