/*
 * Reduces a clip's 16-bit samples to a few loudness and shape figures. Peak and RMS run over all
 * samples together, the rest goes channel by channel, and a clip without samples gives all zeros.
 */
#include "tests/engine/audio/clip_measure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace audiotest {

Measure MeasureClip(const engine::AudioClip& clip) {
    Measure m;
    const auto& s = clip.samples();
    if (s.empty()) return m;
    double sum = 0;
    int peak = 0;
    for (int16_t v : s) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        sum += static_cast<double>(v) * v;
    }
    m.peak = static_cast<float>(peak) / 32767.0f;
    m.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())) / 32767.0);

    const size_t frames = clip.frames();
    std::vector<int> steps;
    steps.reserve(frames * static_cast<size_t>(clip.channels()));
    for (int ch = 0; ch < clip.channels(); ++ch) {
        int run = 0;
        for (size_t f = 0; f < frames; ++f) {
            const int v = clip.Sample(f, ch);
            run = std::abs(v) >= 32766 ? run + 1 : 0;
            // Counts a run once, as it reaches its third sample: ten samples at the rail add 1,
            // not 8.
            if (run == 3) ++m.clippedRuns;
            if (f > 0) steps.push_back(std::abs(v - clip.Sample(f - 1, ch)));
        }
        m.loopJump =
            std::max(m.loopJump, std::abs(clip.Sample(frames - 1, ch) - clip.Sample(0, ch)) / 32767.0f);
    }
    if (!steps.empty()) {
        // For 2000 steps this is index 1998. nth_element puts just that value in place, without a
        // full sort.
        auto k = steps.begin() + static_cast<long>(steps.size() * 999 / 1000);
        std::nth_element(steps.begin(), k, steps.end());
        m.stepP999 = static_cast<float>(*k) / 32767.0f;
    }
    return m;
}

}  // namespace audiotest
