/*
 * Registers the fade, interaction and raycast settings of a panel group as named fields.
 */
#include "engine/ui/canvas_group.h"

namespace engine {

LW_REGISTER(CanvasGroup) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
