#pragma once
#include <cstdint>

namespace engine {

// Game time follows the time scale (0 pauses, 2 is double speed); unscaled time advances by
// each frame's own dt, not by the wall clock, so headless runs of exact frames repeat exactly.
class Time {
public:
    static float deltaTime();  // the fixed step inside FixedUpdate and physics callbacks
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return 0.02f; }
    static double time();  // game seconds since the engine started
    static double unscaledTime();
    static double fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative and non-finite values become 0
    static uint64_t frameCount();
    static uint64_t fixedStepCount();
    static bool inFixedStep();
};

struct TimeState {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double time = 0, unscaledTime = 0, fixedTime = 0, accumulator = 0;
    uint64_t frame = 0, fixedSteps = 0;
    bool inFixed = false;
};
TimeState& CurrentTime();

}  // namespace engine
