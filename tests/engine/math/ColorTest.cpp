/*
 * Pins the conversion between float colours and byte colours, and the arithmetic on float colours.
 * Bytes must survive a trip through float unchanged, while floats are rounded and limited on their
 * way to bytes. Blending stops at its two ends, but the plain operators may leave the 0 to 1
 * range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Color.h"
#include "tests/support/MathPrint.h"

using engine::Color;
using engine::Color32;

TEST(ColorTest, EveryByteSurvivesTheTripThroughFloat) {
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const Color32 original(byte, static_cast<std::uint8_t>(255 - value), byte, 255);
        EXPECT_EQ(Color32(static_cast<Color>(original)), original) << value;
    }
    EXPECT_EQ(static_cast<Color>(Color32(255, 0, 255, 0)), Color(1, 0, 1, 0));
}

TEST(ColorTest, FloatChannelsOutsideTheByteRangeAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Channels are scaled by 255 and rounded: 0.5 gives 127.5 and so 128; further down, 0.998
    // gives 254.49 and so 254, and 0.002 gives 0.51 and so 1.
    EXPECT_EQ(Color32(Color(-0.5f, 1.5f, 0.5f, 2.0f)), Color32(0, 255, 128, 255));
    // NaN fails every ordered comparison, so a clamp has to be written with it in mind to end at
    // 0.
    EXPECT_EQ(Color32(Color(nan, inf, -inf, 1e30f)), Color32(0, 255, 0, 255));
    EXPECT_EQ(Color32(Color(0.1f, 0.2f, 0.998f, 0.002f)), Color32(26, 51, 254, 1));
}

TEST(ColorTest, LerpIsPerChannelAndClamped) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), 0.25f), Color(0.25f, 0, 0, 0.25f));
    EXPECT_EQ(Color::Lerp(Color::blue(), Color::green(), 7.0f), Color::green());
    EXPECT_EQ(Color::Lerp(Color::blue(), Color::green(), -1.0f), Color::blue());
    EXPECT_EQ(Color::gray(), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 0), Color(0.5f, 0.25f, 1, 0));
    // Alpha takes part as well: 1 - 1 * 2 + 0 = -1, and nothing clamps it.
    EXPECT_EQ(Color::white() - Color::gray() * 2.0f + Color::clear(), Color(0, 0, 0, -1));
    EXPECT_EQ(Color(2, 4, 6, 8) / 2.0f, 0.5f * Color(2, 4, 6, 8));
}
