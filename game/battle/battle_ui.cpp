/*
 * Changes text, numbers, colours and fill amounts on interface objects. Each call looks the
 * component up anew and does nothing when the object is null or lacks it, so callers need no check
 * of their own.
 */
#include "game/battle/battle_ui.h"

#include "engine/core/scene_object.h"
#include "engine/render/art/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace battleui {

void SetText(engine::SceneObject* obj, std::string_view text) {
    if (auto* t = obj ? obj->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

void SetNumber(engine::SceneObject* obj, int value) {
    if (auto* t = obj ? obj->GetComponent<engine::Text>() : nullptr) t->SetNumber(value);
}

void SetTint(engine::SceneObject* obj, engine::Color color) {
    if (auto* i = obj ? obj->GetComponent<engine::Image>() : nullptr) i->color = color;
}

void SetFill(engine::SceneObject* obj, float fill) {
    if (auto* i = obj ? obj->GetComponent<engine::Image>() : nullptr) i->SetFillAmount(fill);
}

}  // namespace battleui
