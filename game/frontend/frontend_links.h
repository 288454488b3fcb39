#pragma once
#include <string_view>

// The front end's calls into the sound manager and the scene loader. Each checks that its
// target exists and otherwise does nothing, so a menu works (silently, or without changing
// scene) when a manager is missing.
namespace frontendlink {

void ClickSound();
void PageTurningSound();
void ZiShuSound();
// False when there is no loader or it refused the change.
bool LoadScene(std::string_view sceneName);
void SetLoadCompleted();
// The loader is covering the screen: menus ignore their keys meanwhile.
bool SceneChanging();
// Esc (the phone's back button) went down this frame and no scene change is under way.
bool BackPressed();

}  // namespace frontendlink
