#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/raycast_result.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_space.h"

namespace engine {

class Canvas;
class Graphic;
class Transform;
class UiPainter;

// One drawn element of a frame, bottom first.
struct UiEntry {
    Graphic* graphic = nullptr;  // valid while the frame that built it runs
    Handle<Graphic> handle;
    int sortingOrder = 0;
    uint32_t seq = 0;  // hierarchy order: later siblings and children come later
    UiSpace space;
    UiRect rect;
    int clip = -1;  // index into clips(), -1 = not cut
    float alpha = 1;
    float k = 1;  // press animation of an enclosing button (drawing only)
    Vec2 offset;
    bool raycast = false;
};

// The interface as it stands: lays out every canvas (rectangles from anchors, layout groups,
// moves read back from transforms), then lists what draws, in order: canvases by sorting order,
// then hierarchy order. Hits are looked for in that list from the top down. Storage is kept,
// so steady frames allocate nothing.
class UiFrame {
public:
    UiFrame();

    void Build(const std::vector<Canvas*>& canvases, int screenW, int screenH);
    const std::vector<UiEntry>& entries() const { return entries_; }
    const std::vector<UiRect>& clips() const { return clips_; }

    // Interface objects under `screen`, topmost first (the list is cleared first).
    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const;
    // The topmost one; false when the point is over no interface.
    bool RaycastFirst(Vec2 screen, RaycastResult& out) const;
    void Draw(UiPainter& painter, float screenHeight) const;

private:
    struct State {
        UiSpace space;
        UiRect rect;
        float alpha = 1;
        bool interactable = true;
        bool blocks = true;
        int clip = -1;
        float k = 1;
        Vec2 offset;
        int order = 0;
    };
    void Visit(Transform& t, const State& parent, bool isCanvasRoot);
    bool Hits(const UiEntry& e, Vec2 screen) const;

    std::vector<UiEntry> entries_;
    std::vector<UiRect> clips_;
    uint32_t seq_ = 0;
};

}  // namespace engine
