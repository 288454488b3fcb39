#pragma once

// STAND-IN templates of the battle scenes, made in code until their subsystems supply real
// ones: the card selection screen ("StandinSelectCardController"), the plain walker
// ("StandinWalker"). Made once per engine;
// safe to call again.
namespace standintemplates {
inline constexpr const char* kSelectCard = "StandinSelectCardController";
inline constexpr const char* kWalker = "StandinWalker";
inline constexpr int kBarSlots = 10;
void Ensure();
}  // namespace standintemplates
