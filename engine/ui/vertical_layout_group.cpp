/*
 * Registers the vertical layout with LayoutGroup as its base type.
 */
#include "engine/ui/vertical_layout_group.h"

namespace engine {

LW_REGISTER(VerticalLayoutGroup) {
    t.Base<LayoutGroup>();
}

}  // namespace engine
