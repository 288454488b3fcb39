#pragma once
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

// The few interface operations the battle frame performs on its own panels, in one place.
namespace battleui {
inline constexpr engine::Color kCardLit{1, 1, 1, 1};
inline constexpr engine::Color kCardDim{0.55f, 0.55f, 0.6f, 1};

// The text on `obj` (or nothing when it has none).
void SetText(engine::SceneObject* obj, std::string_view text);
// A decimal number, formatted without allocating.
void SetNumber(engine::SceneObject* obj, int value);
// The colour of the image on `obj`.
void SetTint(engine::SceneObject* obj, engine::Color color);
// Fill amount of the image on `obj`, 0..1.
void SetFill(engine::SceneObject* obj, float fill);
}  // namespace battleui
