/*
 * Checks which part of an image ComputeFill shows for the two straight fill methods. The result is
 * the number of spans written to the caller's array, each given in coordinates from 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/ui/image_fill.h"

using namespace engine;

TEST(ImageFill, StraightFillsShowTheAmountFromTheirOrigin) {
    FillSpan s[1];
    // Origin 0 fills from the low edge and origin 1 from the high one: horizontally, 0.3 from
    // origin 1 shows u from 0.7 to 1.
    struct Case {
        FillMethod m;
        int origin;
        FillSpan want;
    } cases[] = {
        {FillMethod::Horizontal, 0, {0, 0, 0.3f, 1}},
        {FillMethod::Horizontal, 1, {0.7f, 0, 1, 1}},
        {FillMethod::Vertical, 0, {0, 0, 1, 0.3f}},
        {FillMethod::Vertical, 1, {0, 0.7f, 1, 1}},
    };
    for (auto& c : cases) {
        ASSERT_EQ(ComputeFill(c.m, 0.3f, c.origin, true, s), 1);
        EXPECT_NEAR(s[0].u0, c.want.u0, 1e-6);
        EXPECT_NEAR(s[0].v0, c.want.v0, 1e-6);
        EXPECT_NEAR(s[0].u1, c.want.u1, 1e-6);
        EXPECT_NEAR(s[0].v1, c.want.v1, 1e-6);
    }
    EXPECT_EQ(ComputeFill(FillMethod::Vertical, 0, 0, true, s), 0) << "empty shows nothing";
    EXPECT_EQ(ComputeFill(FillMethod::Vertical, -1, 0, true, s), 0);
    ASSERT_EQ(ComputeFill(FillMethod::Horizontal, 7, 0, true, s), 1);
    EXPECT_FLOAT_EQ(s[0].u1, 1.f) << "more than full is full";
}
