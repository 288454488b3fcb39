#pragma once
#include "engine/ui/layout_group.h"

namespace engine {

// Children side by side, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
    LW_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() { axis_ = 0; }
};

}  // namespace engine
