/*
 * Walks each active root canvas depth first, handing down a State of inherited space, rectangle,
 * opacity, clip and press shrink, and appends one entry for each object with an enabled graphic.
 * Build sorts that list once, so Draw can read it forwards while the raycasts read it backwards.
 * Entries name their clip rectangle by index into clips_, so both lists must come from the same
 * Build. Hit tests and drawing resolve the handles again, since an object may have gone or been
 * switched off after the list was made.
 */
#include "engine/ui/ui_frame.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_painter.h"

namespace engine {

UiFrame::UiFrame() {
    entries_.reserve(1024);
    clips_.reserve(64);
}

void UiFrame::Build(const std::vector<Canvas*>& canvases, int screenW, int screenH) {
    entries_.clear();
    clips_.clear();
    seq_ = 0;
    for (Canvas* c : canvases) {
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        c->Drive(screenW, screenH);
        Transform& t = c->transform();
        State s;
        s.order = c->sortingOrder;
        // The whole screen stands in as the parent rectangle, which a root canvas without a
        // RectTransform then takes as its own.
        s.rect = {0, 0, static_cast<float>(screenW), static_cast<float>(screenH)};
        // The root's own space comes straight from its transform; see Visit.
        Visit(t, s, true);
    }
    // std::sort does not keep equal elements in order, so seq settles ties: two canvases of order
    // 0 stay in the order they were visited.
    std::sort(entries_.begin(), entries_.end(), [](const UiEntry& a, const UiEntry& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.seq < b.seq;
    });
}

// Works on its own copy of the parent's state, so what one element changes reaches its children
// but not its siblings. The steps depend on each other: space and rectangle come first, then the
// press shrink and mask that use them, then the entry, then the children.
void UiFrame::Visit(Transform& t, const State& parent, bool isCanvasRoot) {
    SceneObject& o = t.gameObject();
    if (!o.activeInHierarchy() || o.isDestroying()) return;

    RectTransform* rt = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Selectable* selectables[4] = {};
    int nsel = 0;
    LayoutGroup* layout = nullptr;
    Canvas* nested = nullptr;
    bool mask = false;
    const auto& comps = o.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->isRemoved()) continue;
        // Tested before the enabled check, so a disabled RectTransform still shapes its element.
        if (!rt)
            if (auto* r = detail::ComponentCast<RectTransform>(c)) {
                rt = r;
                continue;
            }
        if (!c->enabled()) continue;
        // One object yields one entry: the first enabled graphic counts and further ones are
        // ignored, whereas for groups and layouts the last one found wins.
        if (auto* g = detail::ComponentCast<Graphic>(c)) {
            if (!graphic) graphic = g;
        } else if (auto* s = detail::ComponentCast<Selectable>(c)) {
            if (nsel < 4) selectables[nsel++] = s;
        } else if (auto* cg = detail::ComponentCast<CanvasGroup>(c)) {
            group = cg;
        } else if (auto* lg = detail::ComponentCast<LayoutGroup>(c)) {
            layout = lg;
        } else if (detail::ComponentCast<RectMask>(c)) {
            mask = true;
        } else if (!isCanvasRoot) {
            // The root's own canvas is not looked at here, because Build already put its order
            // into the state.
            if (auto* cv = detail::ComponentCast<Canvas>(c)) nested = cv;
        }
    }

    State s = parent;
    // The order goes down with the state, so the final sort moves the whole subtree of an
    // overriding canvas together.
    if (nested && nested->overrideSorting) s.order = nested->sortingOrder;

    // Where this element's own space lies on the screen, composed like Transform does.
    if (isCanvasRoot) {
        Vec3 p = t.position(), sc = t.lossyScale();
        s.space = {p.xy(), t.eulerZ(), sc.xy()};
    }
    // Runs before the local position is read below, so any change it makes to the transform counts
    // in this frame.
    if (rt && !isCanvasRoot) rt->Sync(parent.rect);
    if (!isCanvasRoot) {
        Vec3 lp = t.localPosition(), ls = t.localScale();
        s.space = parent.space.Child(lp.xy(), t.localEulerZ(), ls.xy());
    }
    // Runs before the children are visited, so they are read where the layout has put them.
    if (rt && layout) layout->Arrange(*rt);
    if (!rt) {
        s.rect = parent.rect;
    } else if (isCanvasRoot) {
        s.rect = rt->rect();
    } else {
        // rect() measures the parent again; the parent's rectangle is already known here.
        Vec2 size{parent.rect.width * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
                  parent.rect.height * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
        // The space's origin is the pivot. With anchors 0 to 1, sizeDelta -20 and a parent 200
        // wide, the width is 180, and a pivot of 0.5 puts the left edge at -90.
        s.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    }

    if (group) {
        if (group->ignoreParentGroups) {
            s.alpha = group->alpha;
            s.interactable = group->interactable;
            s.blocks = group->blocksRaycasts;
        } else {
            // Nested groups multiply, so 0.5 inside 0.5 gives 0.25, and a single group that
            // forbids interaction or raycasts forbids them for everything below, unless a deeper
            // group ignores its parents.
            s.alpha *= group->alpha;
            s.interactable = s.interactable && group->interactable;
            s.blocks = s.blocks && group->blocksRaycasts;
        }
    }
    for (int i = 0; i < nsel; ++i) {
        Selectable* sel = selectables[i];
        sel->SetGroupsAllowInteraction(s.interactable);
        float vs = sel->visualScale();
        if (vs != 1.f) {
            // Shrink about the widget's centre as it now appears.
            Vec2 c = s.offset + s.space.ToScreen(s.rect.center()) * s.k;
            // Keeps the centre fixed. With offset 0, k 1, centre 100 and a scale of 0.9, the
            // offset becomes 10 and k 0.9: 100 still maps to 100, while 0 maps to 10. Enclosing
            // shrinks compound in the same way.
            s.offset = c * (1.f - vs) + s.offset * vs;
            s.k *= vs;
        }
    }
    if (mask) {
        // All four corners are needed because the space may be rotated; the clip is then the
        // upright box around them, larger than the mask itself.
        Vec2 a = s.space.ToScreen(s.rect.min()), b = s.space.ToScreen(s.rect.max());
        Vec2 c = s.space.ToScreen({s.rect.x, s.rect.y + s.rect.height});
        Vec2 d = s.space.ToScreen({s.rect.x + s.rect.width, s.rect.y});
        Vec2 mn{std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y})};
        Vec2 mx{std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y})};
        UiRect r = UiRect::MinMax(mn, mx);
        // Cutting against the inherited clip means a nested mask can only narrow what is visible.
        if (s.clip >= 0) r = UiRect::Intersect(r, clips_[static_cast<size_t>(s.clip)]);
        clips_.push_back(r);
        s.clip = static_cast<int>(clips_.size()) - 1;
    }
    if (graphic) {
        UiEntry e;
        e.graphic = graphic;
        e.handle.Reset(graphic);
        e.sortingOrder = s.order;
        // Numbered before the children are visited, so a parent's graphic lies beneath theirs.
        e.seq = seq_++;
        e.space = s.space;
        e.rect = s.rect;
        e.clip = s.clip;
        e.alpha = s.alpha;
        e.k = s.k;
        e.offset = s.offset;
        e.raycast = graphic->raycastTarget && s.blocks;
        entries_.push_back(e);
    }
    const auto& kids = t.children();
    for (size_t i = 0; i < kids.size(); ++i)
        Visit(*kids[i], s, false);
}

bool UiFrame::Hits(const UiEntry& e, Vec2 screen) const {
    if (!e.raycast) return false;
    if (e.clip >= 0 && !clips_[static_cast<size_t>(e.clip)].Contains(screen)) return false;
    Graphic* g = e.handle.Get();
    if (!g || !g->isActiveAndEnabled() || g->gameObject().isDestroying()) return false;
    // The entry's space leaves out k and offset, so a widget shrunk by a press keeps its full area
    // for hits.
    return g->HitTest(e.space.ToLocal(screen), e.rect);
}

void UiFrame::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    for (size_t i = entries_.size(); i-- > 0;) {
        const UiEntry& e = entries_[i];
        if (!Hits(e, screen)) continue;
        RaycastResult r;
        r.gameObject.Reset(&e.handle.Get()->gameObject());
        r.screenPosition = screen;
        r.sortingOrder = e.sortingOrder;
        // The index in the sorted list serves as depth, so a larger value is nearer the top.
        r.depth = static_cast<int>(i);
        out.push_back(r);
    }
}

bool UiFrame::RaycastFirst(Vec2 screen, RaycastResult& out) const {
    for (size_t i = entries_.size(); i-- > 0;) {
        const UiEntry& e = entries_[i];
        if (!Hits(e, screen)) continue;
        out = {};
        out.gameObject.Reset(&e.handle.Get()->gameObject());
        out.screenPosition = screen;
        out.sortingOrder = e.sortingOrder;
        out.depth = static_cast<int>(i);
        return true;
    }
    return false;
}

void UiFrame::Draw(UiPainter& painter, float screenHeight) const {
    // Takes the painter to be uncut at the start, so SetClip is called only where the clip index
    // changes between drawn entries.
    int clip = -1;
    for (const UiEntry& e : entries_) {
        Graphic* g = e.handle.Get();
        if (!g || !g->isActiveAndEnabled()) continue;
        if (e.clip != clip) {
            clip = e.clip;
            if (clip < 0) {
                painter.SetClip(nullptr);
            } else {
                const UiRect& r = clips_[static_cast<size_t>(clip)];
                // Turns y up into a top-left origin: y 100 and height 50 on a 720 high screen give
                // a top of 570.
                ScreenRect sr{r.x, screenHeight - (r.y + r.height), r.width, r.height};
                painter.SetClip(&sr);
            }
        }
        UiDrawArgs a;
        a.space = e.space;
        a.rect = e.rect;
        a.alpha = e.alpha;
        a.k = e.k;
        a.offset = e.offset;
        a.screenHeight = screenHeight;
        g->Draw(painter, a);
    }
    // Leaves the painter uncut when the last drawn entry was clipped.
    if (clip >= 0) painter.SetClip(nullptr);
}

}  // namespace engine
