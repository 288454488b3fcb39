/*
 * Registers the row layout on top of LayoutGroup, whose Arrange does the work.
 */
#include "engine/ui/horizontal_layout_group.h"

namespace engine {

LW_REGISTER(HorizontalLayoutGroup) {
    t.Base<LayoutGroup>();
}

}  // namespace engine
