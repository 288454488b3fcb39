#include "engine/audio/synth/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

void LoopEcho(SampleBuffer& loop, float delaySeconds, float feedback, float wet) {
    const size_t n = loop.frames();
    const size_t d = static_cast<size_t>(std::lround(delaySeconds * kSampleRate));
    if (n == 0 || d == 0 || d >= n || feedback <= 0) return;
    feedback = std::min(feedback, 0.8f);
    const int ch = loop.channels();
    std::vector<float>& dry = loop.samples();
    std::vector<float> echo(dry.size(), 0.0f);
    // echo[i] = feedback * (dry + echo)[i - d], taken around the loop. Updated in place, one
    // pass already chains every echo within the loop; only what wraps past the end is stale,
    // and the second pass brings that in. What is left is feedback^(loop / delay): nothing.
    const int passes = 2;
    for (int p = 0; p < passes; ++p) {
        for (size_t i = 0; i < n; ++i) {
            const size_t j = i >= d ? i - d : i + n - d;
            for (int c = 0; c < ch; ++c) {
                // Stereo echoes cross sides, which widens the bed.
                int src = ch == 2 ? 1 - c : c;
                echo[i * ch + c] = feedback * (dry[j * ch + src] + echo[j * ch + src]);
            }
        }
    }
    for (size_t k = 0; k < dry.size(); ++k)
        dry[k] += wet * echo[k];
}

SampleBuffer FoldIntoLoop(const SampleBuffer& source, size_t loopFrames, size_t fadeFrames) {
    const int ch = source.channels();
    SampleBuffer out(ch, loopFrames, true);
    if (source.frames() < loopFrames) return out;
    fadeFrames = std::min({fadeFrames, source.frames() - loopFrames, loopFrames});
    const auto& in = source.samples();
    auto& o = out.samples();
    for (size_t i = 0; i < loopFrames; ++i) {
        for (int c = 0; c < ch; ++c) {
            float v = in[i * ch + c];
            if (i < fadeFrames) {
                float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(fadeFrames) * 1.5707963f;
                v = v * std::sin(x) + in[(loopFrames + i) * ch + c] * std::cos(x);
            }
            o[i * ch + c] = v;
        }
    }
    return out;
}

void FadeEdges(SampleBuffer& clip, float fadeInSeconds, float fadeOutSeconds) {
    const size_t n = clip.frames();
    const int ch = clip.channels();
    auto& s = clip.samples();
    size_t fin = std::min(n, static_cast<size_t>(fadeInSeconds * kSampleRate));
    size_t fout = std::min(n, static_cast<size_t>(fadeOutSeconds * kSampleRate));
    for (size_t i = 0; i < fin; ++i)
        for (int c = 0; c < ch; ++c)
            s[i * ch + c] *= static_cast<float>(i) / static_cast<float>(fin);
    for (size_t i = 0; i < fout; ++i)
        for (int c = 0; c < ch; ++c)
            s[(n - 1 - i) * ch + c] *= static_cast<float>(i) / static_cast<float>(fout);
}

}  // namespace engine::synth
