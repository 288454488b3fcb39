#pragma once
#include <cstddef>

#include "engine/audio/synth/sample_buffer.h"

namespace engine::synth {

// A feedback echo that treats the buffer as a loop: the echoes of the last bar fall into the
// first, so the result still joins seamlessly. A few passes let the feedback settle.
void LoopEcho(SampleBuffer& loop, float delaySeconds, float feedback, float wet);

// Turns a stretch of continuous sound (noise beds, wind) into a seamless loop of `loopFrames`:
// the part past the loop's end is cross-faded, at equal power, over the loop's start.
// `source` must be at least loopFrames + fadeFrames long.
SampleBuffer FoldIntoLoop(const SampleBuffer& source, size_t loopFrames, size_t fadeFrames);

// Short fades at both ends of a one-shot so it starts and stops without a click.
void FadeEdges(SampleBuffer& clip, float fadeInSeconds, float fadeOutSeconds);

}  // namespace engine::synth
