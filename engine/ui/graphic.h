#pragma once
#include "engine/core/type_registry.h"
#include "engine/ui/local_ref.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_draw_args.h"
#include "engine/ui/ui_painter.h"

namespace engine {

class RectTransform;

// Base of everything the interface draws. `color` is the authored colour; widgets add a tint of
// their own on top (hover, press, disabled) without touching it. A graphic with raycastTarget
// off is seen but never hit: the pointer goes through it to what lies below.
class Graphic : public UIBehaviour {
    LW_COMPONENT(Graphic)
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform();
    // What this frame draws with: colour x widget tint, alpha x group alpha.
    Color DrawColor(float groupAlpha) const;

    // Set by widgets (Selectable transitions, Toggle's mark).
    void SetStateTint(Color c) { stateTint_ = c; }
    Color stateTint() const { return stateTint_; }
    void SetStateAlpha(float a) { stateAlpha_ = a; }
    float stateAlpha() const { return stateAlpha_; }

    virtual void Draw(UiPainter&, const UiDrawArgs&) {}
    // A hit at `local` (the element's own space) inside `rect`. Plain rectangles by default.
    virtual bool HitTest(Vec2 local, const UiRect& rect) const { return rect.Contains(local); }

private:
    LocalRef<RectTransform> rt_;
    Color stateTint_ = Color::White();
    float stateAlpha_ = 1;
};

}  // namespace engine
