#pragma once
#include <string>
#include <vector>

#include "engine/render/art/sprite_library.h"

namespace engine {

// Paints the named sprites side by side with their names, for looking at the art.
bool WriteContactSheet(SpriteLibrary& lib, const std::vector<std::string>& names, const std::string& path,
                       int cell = 150, int columns = 8);

}  // namespace engine
