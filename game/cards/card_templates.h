#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The card object template and a ready-made bar, defined in code.
namespace cardtemplates {
inline constexpr const char* kCard = "CardTemplate";
inline constexpr float kCardWidth = 72;
inline constexpr float kCardHeight = 94;
void Ensure();
// A bar of `slots` empty slots under `parent` (an interface node), with its CardBar and group,
// anchored at the top left at `anchoredPosition`.
engine::SceneObject* MakeBar(engine::Transform* parent, int slots, float x, float y);
}  // namespace cardtemplates
