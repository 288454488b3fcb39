#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Added by the object pool to every object it has queued: remembers whether the object is
// parked and which queue entry is current, so a double hand-back is recognised without a search.
class PoolMember : public engine::Component {
    LW_COMPONENT(PoolMember)
public:
    bool parked = false;
    uint32_t ticket = 0;  // bumped on every park; only the queue entry holding the current one counts
};
