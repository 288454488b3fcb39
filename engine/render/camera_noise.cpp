/*
 * Computes a camera's shake offset from game time, the settings and the last accepted impulse.
 * OffsetAt scales two streams of value noise, one per axis, by the steady amplitude plus whatever
 * is left of the impulse. Nothing accumulates between calls, so asking twice for the same time
 * gives the same offset.
 */
#include "engine/render/camera_noise.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/virtual_camera.h"

namespace engine {

LW_REGISTER(CameraNoise) {
    t.Field("amplitudeGain", &CameraNoise::amplitudeGain);
    t.Field("frequencyGain", &CameraNoise::frequencyGain);
    t.Field("amplitude", &CameraNoise::amplitude);
    t.Field("frequency", &CameraNoise::frequency);
    t.Field("seed", &CameraNoise::seed);
}

namespace {

float Hash(int32_t i, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The 24 bits kept convert to float without rounding, so the quotient cannot exceed 1.
    return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.f - 1.f;  // -1..1
}

// Smooth 1D value noise in -1..1.
float Noise(double x, uint32_t seed) {
    double fl = std::floor(x);
    int32_t i = static_cast<int32_t>(static_cast<int64_t>(fl) & 0x7FFFFFFF);
    float f = static_cast<float>(x - fl);
    // This weight has zero slope at both ends, so neighbouring segments join without a kink. At f
    // = 0.25 it is 0.0625 * 2.5 = 0.156, leaving the left value about 84% of the mix.
    float s = f * f * (3.f - 2.f * f);
    return Hash(i, seed) * (1.f - s) + Hash(i + 1, seed) * s;
}

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

void CameraNoise::OnEnable() {
    // Lets a virtual camera that went live first find its channel.
    if (auto* v = GetComponent<VirtualCamera>()) v->noise_.Reset(this);
}

void CameraNoise::Impulse(float strength, float duration) {
    if (!Finite(strength) || !Finite(duration) || strength <= 0 || duration <= 0) return;
    const double now = Time::time();
    // Compares with what is left of the running kick, not its initial strength: a kick of 1 over 2
    // s is down to 0.5 after 1 s, so 0.6 replaces it and 0.5 is ignored.
    if (ImpulseAt(now) >= strength) return;
    impulseStrength_ = strength;
    impulseDuration_ = duration;
    impulseStart_ = now;
}

float CameraNoise::ImpulseAt(double t) const {
    if (impulseStrength_ <= 0 || impulseDuration_ <= 0) return 0;
    double k = (t - impulseStart_) / impulseDuration_;
    if (k >= 1 || k < 0) return 0;
    return impulseStrength_ * static_cast<float>(1 - k);
}

float CameraNoise::impulseNow() const {
    return ImpulseAt(Time::time());
}

Vec2 CameraNoise::Offset() const {
    return OffsetAt(Time::time());
}

Vec2 CameraNoise::OffsetAt(double t) const {
    float amp = (Finite(amplitude) ? amplitude : 0) * (Finite(amplitudeGain) ? amplitudeGain : 0);
    // Added after the gain, so a kick shows even when amplitudeGain is 0.
    amp += ImpulseAt(t);
    if (amp == 0) return {};
    float freq = (Finite(frequency) ? frequency : 0) * (Finite(frequencyGain) ? frequencyGain : 0);
    double x = t * freq;
    uint32_t s = static_cast<uint32_t>(seed);
    // x takes odd seeds and y even ones, so the axes do not share a stream; the shift keeps them
    // from crossing lattice points at the same moment.
    return {amp * Noise(x, s * 2 + 1), amp * Noise(x + 17.3, s * 2 + 2)};
}

}  // namespace engine
