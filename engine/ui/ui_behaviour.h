#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

// Which pointer events a receiver takes. The event system sends each event to the nearest
// object, from the one hit upwards, that takes it: so a button inside a scroll view keeps its
// clicks while drags go on to the scroll view.
enum PointerEventBits : uint32_t {
    kPointerEnter = 1u << 0,
    kPointerExit = 1u << 1,
    kPointerDown = 1u << 2,
    kPointerUp = 1u << 3,
    kPointerClick = 1u << 4,
    kBeginDrag = 1u << 5,
    kDrag = 1u << 6,
    kEndDrag = 1u << 7,
    kScroll = 1u << 8,
    kInitializePotentialDrag = 1u << 9,
    kAllPointerEvents = (1u << 10) - 1,
    kDragEvents = kBeginDrag | kDrag | kEndDrag,
};

// Base of the interface components: they say exactly which pointer events they take.
class UIBehaviour : public Component {
public:
    virtual uint32_t pointerEvents() const { return 0; }
    bool HandlesPointer() const override { return pointerEvents() != 0; }

    // Sent at the press to the object that would take a drag, before any threshold.
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
};

// The events `c` takes: its declared set for interface components, all of them for any other
// component that HandlesPointer() (game components override the virtuals they need).
uint32_t PointerEventsOf(const Component& c);

}  // namespace engine
