#pragma once

// The object templates of the defenders built so far, defined in code at first use.
namespace defendertemplates {
inline constexpr const char* kDummy = "Character_Dummy";
inline constexpr const char* kDummyPreview = "Character_Dummy_Preview";
// Defines every template of this folder once; later calls do nothing.
void Ensure();
}  // namespace defendertemplates
