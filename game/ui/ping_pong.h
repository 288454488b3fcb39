#pragma once
#include <cmath>

namespace uianim {
// L - |(t mod 2L) - L|: rises from 0 to L and back over 2L.
inline float PingPong(float t, float length) {
    if (!(length > 0)) return 0;
    float m = std::fmod(t, 2 * length);
    if (m < 0) m += 2 * length;
    return length - std::fabs(m - length);
}
}  // namespace uianim
