#pragma once
#include <cstdint>

namespace engine {

class RenderBackend;

// Something drawn over the world each frame: the interface. It is called after the world has
// been submitted and before the frame is shown, and submits to the backend itself, in canvas
// pixels (top-left origin, y down; see RenderCanvas). The world's light does not apply.
// Use DrawSort layers from kOverlaySortLayer up, so that the interface always covers the
// world whatever the world's sorting values are.
class IOverlayDrawer {
public:
    static constexpr int16_t kOverlaySortLayer = 1000;
    virtual ~IOverlayDrawer() = default;
    virtual void DrawOverlay(RenderBackend& backend) = 0;
};

}  // namespace engine
