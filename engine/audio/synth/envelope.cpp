#include "engine/audio/synth/envelope.h"

namespace engine::synth {
namespace {

// Level while the gate is open.
float HeldLevel(const Adsr& e, float t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (e.decay <= 0) return e.sustain;
    if (t >= e.decay) return e.sustain;
    // A squared fall sounds natural and still lands exactly on the sustain level.
    float x = 1.0f - t / e.decay;
    return e.sustain + (1.0f - e.sustain) * x * x;
}

}  // namespace

float Adsr::Level(float t, float gate) const {
    if (t < 0) return 0;
    if (t < gate) return HeldLevel(*this, t);
    float r = t - gate;
    if (release <= 0 || r >= release) return 0;
    float start = HeldLevel(*this, gate);
    float x = 1.0f - r / release;
    return start * x * x;
}

}  // namespace engine::synth
