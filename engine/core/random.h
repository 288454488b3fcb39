#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// One generator for the whole game, so a single seed makes a run repeatable.
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);          // [a, b); a when b <= a
    static float Range(float minInclusive, float maxInclusive);   // [a, b]
    static float Value();                                          // [0, 1]
    static Vec2 InsideUnitCircle();
    static void Seed(uint64_t seed);
    static void SeedFromClock();
    // A separate clock-seeded stream of doubles in [0, 1), for callers that want their own.
    class DoubleGenerator {
    public:
        DoubleGenerator();
        explicit DoubleGenerator(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
        double NextDouble();
        int Next(int minInclusive, int maxExclusive);

    private:
        uint64_t state_;
    };
};

}  // namespace engine
