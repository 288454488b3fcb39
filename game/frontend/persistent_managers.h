#pragma once

// The three persistent managers the home menu makes (data, sound, scene loader), made from
// their templates unless they exist. For start-ups that skip the home menu (a battle opened
// from the command line) and for tests. False when the data manager could not start.
bool EnsurePersistentManagers();

namespace frontendtemplates {
inline constexpr const char* kDataManager = "DataManager";
inline constexpr const char* kSoundManager = "SoundManager";
inline constexpr const char* kSceneLoadManager = "SceneLoadManager";
}  // namespace frontendtemplates
