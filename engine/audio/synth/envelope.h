#pragma once

namespace engine::synth {

// Attack, decay, sustain, release. Times in seconds; the gate is how long the note is held.
// The level starts and ends at exactly 0, so a note never clicks on or off.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  // level 0..1 while held after the decay
    float release = 0.05f;

    // A shape with nothing to sustain rings through its attack and decay however short the
    // hold, as a plucked string does.
    float Gate(float gate) const {
        float ring = attack + decay;
        return sustain <= 0 && gate < ring ? ring : gate;
    }
    float Length(float gate) const { return Gate(gate) + release; }

    // Level at `t` seconds after the note started, for a note held `gate` seconds.
    float Level(float t, float gate) const {
        if (t < 0) return 0;
        gate = Gate(gate);
        if (t < gate) return HeldLevel(t);
        float r = t - gate;
        if (release <= 0 || r >= release) return 0;
        float x = 1.0f - r / release;
        return HeldLevel(gate) * x * x;
    }

    // A percussive shape: instant rise, a fall over `decay`, nothing held.
    static constexpr Adsr Pluck(float decay, float release = 0.02f) { return {0.002f, decay, 0.0f, release}; }

private:
    float HeldLevel(float t) const {
        if (t < attack) return t / attack;
        t -= attack;
        if (decay <= 0 || t >= decay) return sustain;
        // A squared fall sounds natural and still lands exactly on the sustain level.
        float x = 1.0f - t / decay;
        return sustain + (1.0f - sustain) * x * x;
    }
};

}  // namespace engine::synth
