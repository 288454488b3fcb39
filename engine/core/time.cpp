/*
 * Answers time queries from one shared TimeState, giving the fixed-step delta and clock while
 * inFixed is set, so the same component code works in both kinds of step.
 */
#include "engine/core/time.h"

#include <cmath>

namespace engine {

TimeState& CurrentTime() {
    static TimeState state;
    return state;
}

float Time::deltaTime() {
    auto& t = CurrentTime();
    return t.inFixed ? fixedDeltaTime() : t.delta;
}
float Time::unscaledDeltaTime() { return CurrentTime().unscaledDelta; }
double Time::time() {
    auto& t = CurrentTime();
    return t.inFixed ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return CurrentTime().unscaledTime; }
double Time::fixedTime() { return CurrentTime().fixedTime; }
float Time::timeScale() { return CurrentTime().scale; }
// NaN, infinite, zero and negative scales all become 0, so the stored scale is finite and not
// negative.
void Time::SetTimeScale(float scale) { CurrentTime().scale = (std::isfinite(scale) && scale > 0) ? scale : 0.f; }
uint64_t Time::frameCount() { return CurrentTime().frame; }
uint64_t Time::fixedStepCount() { return CurrentTime().fixedSteps; }
bool Time::inFixedStep() { return CurrentTime().inFixed; }

}  // namespace engine
