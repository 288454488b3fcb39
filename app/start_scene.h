#pragma once
#include <string>

// Loads the scene the game opens with: `name` when given, else the home menu (or, until the
// home menu exists, the engine demo). False when `name` is not a scene.
bool OpenStartScene(const std::string& name);
