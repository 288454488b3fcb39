/*
 * Computes the scale from reference units to screen pixels and passes it to the RectTransform of a
 * root canvas. Enabling sizes the rectangle before the canvas is registered with the UiSystem.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

LW_REGISTER(Canvas) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting);
    t.Field("scaleMode", &Canvas::scaleMode);
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("scaleFactor", &Canvas::scaleFactor);
}

void Canvas::OnCreate() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Drive(Screen::width(), Screen::height());
    if (UiSystem* ui = UiSystem::current()) ui->RegisterCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::current()) ui->UnregisterCanvas(this);
}

float Canvas::ComputeScale(int w, int h) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    // A size of zero or less has no usable logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.f;
    // Blending logarithms lets opposite ratios cancel out. For 2560x360 against 1280x720, lw is 1
    // and lh is -1, so a match of 0.5 gives scale 1, where a plain average would give 1.25.
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

void Canvas::Drive(int w, int h) {
    // A nested canvas keeps its own rectangle.
    if (!isRootCanvas()) return;
    if (auto* rt = gameObject().GetComponent<RectTransform>())
        rt->DriveAsCanvasRoot(w, h, ComputeScale(w, h));
}

}  // namespace engine
