/*
 * Checks that the random functions stay within their ranges and that equal seeds give equal
 * results.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

using engine::Random;

TEST(Random, RangesAndSeeding) {
    Random::Seed(7);
    bool sawLow = false, sawHighMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is left out for whole numbers, so 3, 4 and 5 can come up; 2000 draws
        // make missing either end practically impossible.
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHighMinusOne |= v == 5;
        float f = Random::Range(-1.f, 2.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 2.f);
        engine::Vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.SqrLength(), 1.f + 1e-6f);
    }
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(99);
    int a = Random::Range(0, 1000000);
    Random::Seed(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    Random::DoubleGenerator g(5), h(5);
    EXPECT_EQ(g.NextDouble(), h.NextDouble());
}
