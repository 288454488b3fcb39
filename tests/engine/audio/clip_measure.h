#pragma once
#include <cstdint>
#include <cstdlib>

#include "engine/audio/audio_clip.h"

namespace audiotest {

// Loudness and shape figures of a clip, in full-scale units (1 = 32767).
struct Measure {
    float peak = 0;
    float rms = 0;
    size_t clippedRuns = 0;  // runs of 3+ samples stuck at the rails
    float loopJump = 0;      // largest step from the last frame to the first, over the channels
    float stepP999 = 0;      // 99.9th percentile of the step between neighbouring frames
};

Measure MeasureClip(const engine::AudioClip& clip);

}  // namespace audiotest
