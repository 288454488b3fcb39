#include "engine/ui/ui_behaviour.h"

namespace engine {

uint32_t PointerEventsOf(const Component& c) {
    if (auto* u = dynamic_cast<const UIBehaviour*>(&c)) return u->pointerEvents();
    // Scroll and potential-drag notices exist only on interface components.
    return c.HandlesPointer() ? (kAllPointerEvents & ~(kScroll | kInitializePotentialDrag)) : 0;
}

}  // namespace engine
