/*
 * Checks the scalar helpers against values worked out by hand, many of them at the ends of a range
 * or for degenerate input. Wrapping, interpolation, stepping and comparison are tested apart and
 * share no state. Empty ranges must give a plain number, while NaN is passed on by the clamp and
 * equals nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

using engine::Mathf;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

TEST(MathfTest, WrapsIntoTheRangeAndGuardsEmptyRanges) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Over a length of 3, Repeat is a sawtooth and PingPong a triangle with period 6: t = 4 gives
    // 1 and 6 - 4 = 2, and t = -1 gives 2 and 1. At t = 3 they part, 0 against 3. Zero, negative
    // and NaN lengths give 0.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},  {2.5f, 3.0f, 2.5f, 2.5f},   {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},  {-1.0f, 3.0f, 2.0f, 1.0f},  {7.0f, 3.0f, 1.0f, 1.0f},
        {5.0f, 0.0f, 0.0f, 0.0f},  {5.0f, -2.0f, 0.0f, 0.0f},  {5.0f, kNaN, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t << " over " << c.length;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t << " over " << c.length;
    }
}

TEST(MathfTest, InterpolationClampsWhereItSays) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // A falling range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);  // no range: no division by zero
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathfTest, MoveTowardsStopsOnTheTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
}

TEST(MathfTest, ApproximatelyIsRelativeAndNeverTrueForNaN) {
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // The gap of 0.5 is far wider than the one refused at 1.0 below, but relative to 1e6 it is
    // just 5e-7.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-3f));
    // inf - inf is NaN, so equal infinities cannot be recognised by their difference.
    EXPECT_TRUE(Mathf::Approximately(kInf, kInf));
    EXPECT_FALSE(Mathf::Approximately(kNaN, kNaN));
    EXPECT_FALSE(Mathf::Approximately(kNaN, 0.0f));
    EXPECT_TRUE(std::isnan(Mathf::Clamp(kNaN, 0.0f, 1.0f)));
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
}
