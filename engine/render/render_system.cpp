/*
 * Joins the camera, the global light, the sprite library, the world drawer and the overlay drawers
 * to one backend. LateFrame tidies the component lists and applies the camera rig; Render then
 * calls DrawFrame if drawing is on. DrawFrame is the one path that produces a frame, and with a
 * window ReadFrame and SaveScreenshot go through it again to capture pixels. The constructor hands
 * the backend to the library, and the destructor undoes that before the backend goes.
 */
#include "engine/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/art/sprite_library.h"
#include "engine/render/backend/render_backend.h"
#include "engine/render/camera.h"
#include "engine/render/camera_rig.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/overlay_drawer.h"
#include "engine/render/render_canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/virtual_camera.h"

namespace engine {
namespace {

RenderSystem* g_current = nullptr;

// Until EngineConfig carries a `draw` switch, every engine draws.
template <class C>
bool WantsDrawing(const C& c) {
    // The test depends on C, so a configuration type without `draw` still compiles and counts as
    // true.
    if constexpr (requires { c.draw; })
        return static_cast<bool>(c.draw);
    else
        return true;
}

SpriteLibrary& SharedLibrary() {
    // One per run, so art is read and painted once however many engines come and go. Sprites
    // are handle targets: the slot table must be made first so that it is gone last at exit.
    { Object probe; }
    static std::unique_ptr<SpriteLibrary> lib = [] {
        auto l = std::make_unique<SpriteLibrary>();
        l->LoadDefault();
        return l;
    }();
    return *lib;
}

const SubsystemRegistrar kRegistrar("render", 900, [](Engine&, const EngineConfig& config) {
    return std::make_unique<RenderSystem>(config);
});

}  // namespace

RenderSystem::RenderSystem(const EngineConfig& config) : drawing_(WantsDrawing(config)) {
    if (g_current) Log::Error("render: a second render system was made");
    g_current = this;
    RenderCanvas::SetSize(config.width, config.height);
    Light2D::SetGlobalIntensity(1);  // every run starts in daylight until a light says otherwise
    overlays_.reserve(16);

    // Canvas and window are asked for at the same size, which RenderCanvas::Fit maps to scale 1
    // without bars.
    BackendConfig bc;
    bc.headless = config.headless;
    bc.logicalWidth = config.width;
    bc.logicalHeight = config.height;
    bc.windowWidth = config.width;
    bc.windowHeight = config.height;
    bc.title = config.title;
    backend_ = RenderBackend::Create(bc);
    if (!backend_) Log::Error("render: no draw target; the world will not be drawn");

    // A library that is already current is only borrowed. setLibraryCurrent_ records that this
    // constructor installed one, so the destructor withdraws nothing it did not set.
    library_ = SpriteLibrary::Current();
    if (!library_) {
        library_ = &SharedLibrary();
        SpriteLibrary::SetCurrent(library_);
        setLibraryCurrent_ = true;
    }
    library_->SetBackend(backend_.get());
}

RenderSystem::~RenderSystem() {
    // The library must let go of the backend before backend_ is reset. It is touched only while
    // still current, since a borrowed one may be gone by now, and only if no other render system
    // has given it a different backend.
    if (library_ && SpriteLibrary::Current() == library_ && library_->backend() == backend_.get())
        library_->SetBackend(nullptr);
    if (setLibraryCurrent_ && SpriteLibrary::Current() == library_) SpriteLibrary::SetCurrent(nullptr);
    backend_.reset();
    // A system made later may have taken this pointer over; only its present holder clears it.
    if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return g_current;
}

SpriteLibrary* RenderSystem::sprites() const {
    return library_;
}

void RenderSystem::AddOverlayDrawer(IOverlayDrawer* drawer, int order) {
    if (!drawer) return;
    // Adding a drawer that is already listed changes nothing, not even its order.
    for (const Overlay& o : overlays_)
        if (o.drawer == drawer) return;
    overlays_.push_back({drawer, order, overlaySeq_++});
    // Equal orders fall back to the sequence number: drawers added with orders 5, 0, 5 are called
    // as second, first, third.
    std::stable_sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
}

void RenderSystem::RemoveOverlayDrawer(IOverlayDrawer* drawer) {
    // Cleared in place: a drawer may remove itself (or another) while the overlays are drawn.
    for (Overlay& o : overlays_)
        if (o.drawer == drawer) {
            o.drawer = nullptr;
            overlaysChanged_ = true;
        }
}

void RenderSystem::LateFrame() {
    // Pooled objects switch renderers and lights on and off all the time: close the holes
    // every frame, drawn or not, so the lists never grow past what is live.
    SpriteRenderer::All().Compact();
    LineRenderer::All().Compact();
    Light2D::All().Compact();
    Camera::All().Compact();
    VirtualCamera::All().Compact();
    CameraRig::Apply();
}

void RenderSystem::Render() {
    if (drawing_) DrawFrame();
}

bool RenderSystem::DrawFrame(PixelBuffer* capture) {
    if (!backend_) return false;
    stats_ = {};
    Camera* cam = Camera::main();
    Color clear = Color::Black();
    if (cam) {
        const float light = Light2D::GlobalIntensity();
        const Color lc = Light2D::GlobalColor();
        const Color bg = cam->backgroundColor;
        const float l = Mathf::Clamp01(light);
        // The background is dimmed like the world: red 0.8 at intensity 0.5 under a light with red
        // 1 clears to 0.4. Intensity 2 counts as 1 here, so it does not brighten the background.
        // Alpha is fixed at 1.
        clear = {bg.r * l * lc.r, bg.g * l * lc.g, bg.b * l * lc.b, 1};
    }
    backend_->BeginFrame(clear);
    if (cam) world_.Submit(*backend_, *cam, library_, stats_);
    for (size_t i = 0; i < overlays_.size(); ++i) {
        // A null entry is a drawer that was removed but not yet erased.
        if (IOverlayDrawer* d = overlays_[i].drawer) {
            d->DrawOverlay(*backend_);
            ++stats_.overlays;
        }
    }
    // Erasing waits until the loop is over, because it would shift the entries that the loop steps
    // through by index.
    if (overlaysChanged_) {
        overlays_.erase(
            std::remove_if(overlays_.begin(), overlays_.end(), [](const Overlay& o) { return !o.drawer; }),
            overlays_.end());
        overlaysChanged_ = false;
    }
    const bool captured = backend_->EndFrame(capture);
    stats_.commands = backend_->lastFrameDrawn();
    // Counts the frame even when the capture failed. ReadFrame and SaveScreenshot refuse to work
    // while this is zero.
    ++framesDrawn_;
    return captured;
}

bool RenderSystem::ReadFrame(PixelBuffer& out) {
    if (!backend_ || framesDrawn_ == 0) return false;
    if (backend_->headless()) return backend_->ReadPixels(out);
    // This is a full extra frame: overlay drawers are called again, stats_ is replaced and
    // framesDrawn_ goes up.
    return DrawFrame(&out) && !out.empty();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (!backend_ || framesDrawn_ == 0) {
        Log::Error("render: no frame to save as %s", path.c_str());
        return false;
    }
    if (backend_->headless()) return backend_->SavePng(path);
    if (!ReadFrame(capture_)) {
        Log::Error("render: cannot read the window's frame for %s", path.c_str());
        return false;
    }
    SDL_Surface* s = capture_.ToSurface();
    // IMG_SavePNG returns 0 on success. A null surface skips the call and ends in the same error
    // line.
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    if (!ok) Log::Error("render: cannot write %s: %s", path.c_str(), SDL_GetError());
    return ok;
}

}  // namespace engine
