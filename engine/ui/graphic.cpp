/*
 * Finds and caches the element's rectangle and works out the drawing colour, leaving the authored
 * one untouched.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

LW_REGISTER(Graphic) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() {
    // A null result is not kept as an answer: the next call searches again.
    RectTransform* r = rt_.Get();
    if (!r && hasOwner()) {
        r = gameObject().GetComponent<RectTransform>();
        rt_.Reset(r);
    }
    return r;
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
            color.a * stateTint_.a * stateAlpha_ * groupAlpha};
}

}  // namespace engine
