#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

// The shake channel of a virtual camera: smooth noise whose size is amplitude x amplitudeGain
// (world units) and whose speed is frequency x frequencyGain (wobbles per second), on game
// time, so a paused game holds the view still. Game code drives the gains (a shake sets the
// gain high, then back to 0); Impulse adds a kick that fades to nothing by itself.
class CameraNoise : public Component {
    LW_COMPONENT(CameraNoise)
public:
    float amplitudeGain = 0;
    float frequencyGain = 1;
    float amplitude = 0.25f;  // world units at gain 1
    float frequency = 6.f;    // at gain 1
    int seed = 7;

    // A kick of `strength` world units that falls linearly to 0 over `duration` s of game time.
    // A stronger kick replaces a weaker one still under way; a weaker one is ignored.
    void Impulse(float strength, float duration);
    // The offset the view takes now (x, y in world units).
    Vec2 Offset() const;
    // The same at a given game time, for tests.
    Vec2 OffsetAt(double gameTime) const;
    float impulseNow() const;

    void OnEnable() override;

private:
    float ImpulseAt(double gameTime) const;
    float impulseStrength_ = 0;
    float impulseDuration_ = 0;
    double impulseStart_ = 0;
};

}  // namespace engine
