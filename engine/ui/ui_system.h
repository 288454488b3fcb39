#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/render/backend/texture.h"
#include "engine/render/overlay_drawer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class Canvas;
class RenderSystem;
class UiPainter;

// The interface in the frame loop. At the start of a frame (right after input) it lays out the
// canvases and sends the pointer events; when the frame is drawn it lays out again (scripts
// have moved things since) and paints every canvas above the world.
class UiSystem final : public Subsystem, public IOverlayDrawer {
public:
    static constexpr int kOrder = -80;  // after input, before everything else

    explicit UiSystem(const EngineConfig& config);
    ~UiSystem() override;
    static UiSystem* current();

    void BeginFrame() override;
    void DrawOverlay(RenderBackend& backend) override;

    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);

    EventSystem& events() { return events_; }
    const UiFrame& frame() const { return frame_; }
    // Lays every canvas out now.
    void Layout();
    // Lays out and paints through any painter (tests record what would be drawn).
    void Draw(UiPainter& painter);

private:
    void OrderCanvases();
    void JoinRenderer();

    std::vector<Handle<Canvas>> canvases_;
    std::vector<Canvas*> ordered_;
    UiFrame frame_;
    EventSystem events_;
    RenderSystem* renderer_ = nullptr;
    Texture white_;  // one white pixel of the backend last drawn to
};

}  // namespace engine
