#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/backend/pixel_buffer.h"
#include "engine/render/render_stats.h"
#include "engine/render/world_drawer.h"

namespace engine {

class IOverlayDrawer;
class RenderBackend;
class SpriteLibrary;

// Drawing, plugged into the frame loop. Made by the engine from its configuration: an
// offscreen surface when headless, else a resizable window showing the 16:9 canvas
// letter-boxed. Each frame, after LateUpdate it moves the main camera to the live virtual
// camera; at the end of the frame it draws the world as the main camera sees it (every live
// SpriteRenderer and LineRenderer, by sorting layer, order in layer, then the order they were
// switched on; darkened by the global light), then the overlay drawers (the interface), then
// shows the frame. Without a camera only the overlays draw, on black.
//
// If no art library is current, a shared one reading assets/art is made current while the
// render system lives; sprites get their textures for this backend when first drawn.
class RenderSystem final : public Subsystem {
public:
    explicit RenderSystem(const EngineConfig& config);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of the running engine; null when there is none.
    static RenderSystem* Current();

    // Null when SDL could not give a renderer (logged); nothing is drawn then.
    RenderBackend* backend() const { return backend_.get(); }
    SpriteLibrary* sprites() const;

    // Off: no drawing at all (logic benchmarks); the camera rig still runs.
    bool drawingEnabled() const { return drawing_; }
    void SetDrawingEnabled(bool on) { drawing_ = on; }

    // Drawers are called in ascending `order` (then in the order added). A drawer must be
    // removed before it is destroyed; the render system forgets all of them when it goes.
    void AddOverlayDrawer(IOverlayDrawer* drawer, int order = 0);
    void RemoveOverlayDrawer(IOverlayDrawer* drawer);

    // The last drawn frame as a PNG file / as pixels (the whole canvas). False when nothing
    // has been drawn or the file cannot be written. A window's frame cannot be read once shown,
    // so with a window the current scene is drawn (and shown) once more and captured.
    bool SaveScreenshot(const std::string& path);
    bool ReadFrame(PixelBuffer& out);
    bool hasFrame() const { return framesDrawn_ > 0; }
    uint64_t framesDrawn() const { return framesDrawn_; }

    const RenderStats& stats() const { return stats_; }

    // Draws one frame now, outside the frame loop (tests, a loading screen). With `capture` the
    // finished frame is read into it before it is shown.
    // False without a draw target, or when the capture failed.
    bool DrawFrame(PixelBuffer* capture = nullptr);

    void LateFrame() override;
    void Render() override;

private:
    struct Overlay {
        IOverlayDrawer* drawer;
        int order;
        uint32_t seq;
    };
    std::unique_ptr<RenderBackend> backend_;
    SpriteLibrary* library_ = nullptr;
    bool setLibraryCurrent_ = false;
    bool drawing_ = true;
    uint64_t framesDrawn_ = 0;
    PixelBuffer capture_;  // a window's frame, read before it is shown (screenshots)
    std::vector<Overlay> overlays_;
    uint32_t overlaySeq_ = 0;
    bool overlaysChanged_ = false;
    WorldDrawer world_;
    RenderStats stats_;
};

}  // namespace engine
