/*
 * Maps a straight fill's amount and origin to its span; out is written only when 1 is returned.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>

namespace engine {

int ComputeFill(FillMethod method, float amount, int origin, bool, FillSpan* out) {
    // Written this way round so that NaN also counts as nothing shown.
    if (!(amount > 0.f)) return 0;
    amount = std::min(amount, 1.f);
    switch (method) {
        case FillMethod::Horizontal:
            *out = origin == 1 ? FillSpan{1.f - amount, 0, 1, 1} : FillSpan{0, 0, amount, 1};
            return 1;
        case FillMethod::Vertical:
            *out = origin == 1 ? FillSpan{0, 1.f - amount, 1, 1} : FillSpan{0, 0, 1, amount};
            return 1;
        case FillMethod::Radial360:
            return 0;
    }
    return 0;
}

}  // namespace engine
