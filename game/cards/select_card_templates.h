#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The selection screen and the pieces it builds, defined in code.
namespace selecttemplates {
inline constexpr const char* kController = "SelectCardController";
inline constexpr const char* kCardButton = "SelectCardButton";
inline constexpr const char* kCardContent = "SelectCardContent";
inline constexpr const char* kSkillButton = "SelectSkillButton";
inline constexpr const char* kCardSlot = "SelectCardSlot";
void Ensure();
}  // namespace selecttemplates
