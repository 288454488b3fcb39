/*
 * Turns a filter kind, cutoff and Q into the coefficients that Process and ProcessBlock apply,
 * leaving the sample history alone so that a retune does not restart the sound.
 */
#include "engine/audio/synth/biquad_filter.h"

#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

void BiquadFilter::Set(FilterKind kind, float cutoffHz, float q) {
    kind_ = kind;
    if (kind == FilterKind::None) return;
    // At this limit w0 is 0.9 pi, so over the allowed range its sine stays positive; alpha is then
    // above 0 and a0 above 1, and the divisions below are well defined.
    const float nyquistSafe = 0.45f * static_cast<float>(kSampleRate);
    if (cutoffHz < 10.0f) cutoffHz = 10.0f;
    if (cutoffHz > nyquistSafe) cutoffHz = nyquistSafe;
    if (q < 0.1f) q = 0.1f;
    const float w0 = 6.2831853f * cutoffHz / static_cast<float>(kSampleRate);
    const float cw = std::cos(w0);
    const float alpha = std::sin(w0) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    float b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
        case FilterKind::LowPass:
            b0 = (1.0f - cw) * 0.5f;
            b1 = 1.0f - cw;
            b2 = b0;
            break;
        case FilterKind::HighPass:
            b0 = (1.0f + cw) * 0.5f;
            b1 = -(1.0f + cw);
            b2 = b0;
            break;
        case FilterKind::BandPass:  // peak gain 1 at the centre
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
        case FilterKind::None:
            break;
    }
    // Dividing by a0 here spares the per-sample code a division.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

}  // namespace engine::synth
