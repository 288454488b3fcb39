#pragma once

namespace engine::synth {

// Attack, decay, sustain, release. Times in seconds; the gate is how long the note is held.
// The level starts and ends at exactly 0, so a note never clicks on or off.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  // level 0..1 while held after the decay
    float release = 0.05f;

    // Level at `t` seconds after the note started, for a note held `gate` seconds.
    float Level(float t, float gate) const;
    float Length(float gate) const { return gate + release; }

    // A percussive shape: instant rise, exponential-like fall over `decay`, nothing held.
    static constexpr Adsr Pluck(float decay, float release = 0.02f) { return {0.002f, decay, 0.0f, release}; }
    static constexpr Adsr Pad(float attack, float release) { return {attack, 0.1f, 0.9f, release}; }
};

}  // namespace engine::synth
