/*
 * Shapes linear progress with a curve from 0 to 1, clamping the input first.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(t * 3.14159265358979f));
    }
    return t;
}

}  // namespace engine
