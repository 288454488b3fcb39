/*
 * Writes the label once, at creation, into the first Text found below its object; an empty `text`
 * leaves the size alone too.
 */
#include "game/frontend/ui_label.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

LW_REGISTER(UiLabel) {
    t.Field("text", &UiLabel::text);
    t.Field("fontSize", &UiLabel::fontSize);
}

void UiLabel::OnCreate() {
    auto* label = gameObject().GetComponentInChildren<engine::Text>(true);
    if (!label || text.empty()) return;
    label->SetText(text);
    if (fontSize > 0) label->fontSize = fontSize;
}
