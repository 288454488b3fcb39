#pragma once
#include <cstdint>

namespace engine {

// How a tween's progress (0..1 of its duration) maps onto its path (0..1 of its length).
enum class Ease : uint8_t { Linear, InQuad, OutQuad, InOutQuad, InOutSine };

float EaseValue(Ease ease, float t);

}  // namespace engine
