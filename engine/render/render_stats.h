#pragma once
#include <cstddef>

namespace engine {

// What the last frame drew, for tests, benchmarks and the debug overlay.
struct RenderStats {
    size_t sprites = 0;   // sprite draws submitted (a flashing sprite counts twice)
    size_t lines = 0;     // line segments submitted
    size_t culled = 0;    // renderers skipped because they lay off the screen
    size_t overlays = 0;  // overlay drawers called
    size_t commands = 0;  // commands the backend replayed
};

}  // namespace engine
