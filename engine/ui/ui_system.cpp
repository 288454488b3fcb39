/*
 * Keeps the registered canvases, sorts them by order and feeds them to the UiFrame twice a frame:
 * in BeginFrame, so that events are tested against fresh rectangles, and again when the overlay is
 * drawn. Canvases are held by handle, and the raw pointers in ordered_ are collected anew before
 * each layout, so a destroyed canvas drops out by itself. The system also adds itself to the
 * current RenderSystem as an overlay drawer.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/input/screen.h"
#include "engine/render/backend/pixel_buffer.h"
#include "engine/render/backend/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/backend_painter.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {
UiSystem* g_current = nullptr;
SubsystemRegistrar g_ui("ui", UiSystem::kOrder,
                        [](Engine&, const EngineConfig& c) { return std::make_unique<UiSystem>(c); });
}  // namespace

UiSystem::UiSystem(const EngineConfig&) {
    canvases_.reserve(32);
    ordered_.reserve(32);
    // The first system made stays current; a later one does not replace it.
    if (!g_current) g_current = this;
    JoinRenderer();
}

UiSystem::~UiSystem() {
    // The render system goes first at engine end and forgets its drawers itself.
    if (renderer_ && RenderSystem::Current() == renderer_) renderer_->RemoveOverlayDrawer(this);
    if (g_current == this) g_current = nullptr;
}

UiSystem* UiSystem::current() {
    return g_current;
}

// Called at construction and again every frame, so a renderer that appears later or is replaced is
// still joined; it does nothing while the renderer is the same.
void UiSystem::JoinRenderer() {
    RenderSystem* r = RenderSystem::Current();
    if (!r || r == renderer_) return;
    r->AddOverlayDrawer(this);
    renderer_ = r;
}

void UiSystem::RegisterCanvas(Canvas* c) {
    if (!c) return;
    for (auto& h : canvases_)
        if (h.Get() == c) return;
    // Clears out dead handles before adding, so the list does not grow with canvases that are
    // gone.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    canvases_.push_back(Handle<Canvas>(c));
}

void UiSystem::UnregisterCanvas(Canvas* c) {
    std::erase_if(canvases_, [c](const Handle<Canvas>& h) { return !h || h.Get() == c; });
}

void UiSystem::OrderCanvases() {
    ordered_.clear();
    for (auto& h : canvases_)
        if (Canvas* c = h.Get()) ordered_.push_back(c);
    // Insertion sort: few canvases, keeps equal orders in the order they were switched on,
    // and needs no scratch memory.
    for (size_t i = 1; i < ordered_.size(); ++i) {
        Canvas* c = ordered_[i];
        size_t j = i;
        // Strictly greater: an equal canvas stops the shift and stays in front.
        while (j > 0 && ordered_[j - 1]->sortingOrder > c->sortingOrder) {
            ordered_[j] = ordered_[j - 1];
            --j;
        }
        ordered_[j] = c;
    }
}

void UiSystem::Layout() {
    OrderCanvases();
    frame_.Build(ordered_, Screen::width(), Screen::height());
}

void UiSystem::BeginFrame() {
    JoinRenderer();
    Layout();
    if (InputState* in = Input::state()) events_.Process(*in, frame_, Time::unscaledTime());
}

void UiSystem::Draw(UiPainter& painter) {
    Layout();
    frame_.Draw(painter, static_cast<float>(Screen::height()));
}

void UiSystem::DrawOverlay(RenderBackend& backend) {
    // A texture belongs to the backend that made it, so the white pixel is made again when the
    // backend's owner differs.
    if (!white_.valid() || white_.owner() != backend.sdl()) {
        PixelBuffer px(1, 1);
        px.Fill({255, 255, 255, 255});
        white_ = backend.CreateTexture(px);
    }
    BackendPainter painter(backend, IOverlayDrawer::kOverlaySortLayer, white_.valid() ? &white_ : nullptr);
    Draw(painter);
}

}  // namespace engine
