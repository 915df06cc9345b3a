/*
 * Checks Decimal, a signed 96-bit mantissa with a scale that counts decimal places, so Decimal(15,
 * 1) is 1.5. The scale runs from 0 to 28 and is part of the text but not of equality. Steps,
 * conversions and construction are tried at their limits, where they must round, truncate or throw
 * as each test states.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/numbers/Decimal.h"

using Zendra::Decimal;

TEST(Decimal, EqualityIsNumericAndKeepsTheScale) {
    struct Case {
        Decimal a, b;
        bool equal;
    } cases[] = {
        {Decimal(10, 1), Decimal(100, 2), true},                 // 1.0 == 1.00
        {Decimal(10), Decimal(100, 1), true},                    // 10 == 10.0
        {Decimal(0), Decimal(-0, 2), true},                      // zero at any scale
        {*Decimal::FromParts(0, 0, true, 3), Decimal(0), true},  // negative zero
        {Decimal(1), Decimal(-1), false},
        {Decimal(1, 1), Decimal(1, 2), false},  // 0.1 != 0.01
        {Decimal::MaxValue(), Decimal::MaxValue(), true},
        {Decimal::MaxValue(), Decimal::MinValue(), false},
        {Decimal(15, 1), Decimal(150000, 5), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " vs " << c.b.ToString();
    // The scale survives although 1.00 equals 1.0.
    EXPECT_EQ(Decimal(100, 2).scale(), 2);
}

TEST(Decimal, TextShowsEveryPlaceOfTheScale) {
    EXPECT_EQ(Decimal(100, 2).ToString(), "1.00");
    EXPECT_EQ(Decimal(5, 2).ToString(), "0.05");
    EXPECT_EQ(Decimal(-10, 1).ToString(), "-1.0");
    // The magnitude of this value does not fit in a signed 64-bit integer, so plain negation would
    // overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal::MaxValue().ToString(), "79228162514264337593543950335");
}

TEST(Decimal, StepsAreExactAndKeepTheScale) {
    Decimal d(9, 1);  // 0.9
    ++d;
    EXPECT_EQ(d.ToString(), "1.9");
    // The step crosses zero: -0.5 becomes 0.5, so the sign changes along with the mantissa.
    Decimal half(-5, 1);
    ++half;
    EXPECT_EQ(half.ToString(), "0.5");
    Decimal one(1);
    --one;
    --one;
    EXPECT_EQ(one.ToString(), "-1");
    // A mantissa that would leave 96 bits gives up a place, rounding to even.
    Decimal high = *Decimal::FromParts(~0ull, ~0u, false, 28);  // 7.9228162514264337593543950335
    // The exact sum ends in 0335 at 28 places and its mantissa exceeds 96 bits. Dropping the final
    // 5 is a tie, and the 3 before it goes up to the even 4.
    ++high;
    EXPECT_EQ(high.scale(), 27);
    EXPECT_EQ(high.ToString(), "8.922816251426433759354395034");
}

TEST(Decimal, StepsPastTheRangeOverflow) {
    Decimal max = Decimal::MaxValue();
    // At scale 0 there is no place left to give up, so the step throws and leaves the value as it
    // was.
    EXPECT_THROW(++max, std::overflow_error);
    EXPECT_EQ(max, Decimal::MaxValue());
    Decimal min = Decimal::MinValue();
    EXPECT_THROW(--min, std::overflow_error);
}

TEST(Decimal, ConversionsTruncateAndFailOutOfRange) {
    EXPECT_EQ(static_cast<std::int64_t>(Decimal(-19, 1)), -1);
    // Truncation comes before the range check: -128.9 becomes -128 and fits, as 255.9 fits a byte
    // and -0.5 becomes an unsigned 0.
    EXPECT_EQ(static_cast<std::int8_t>(Decimal(-1289, 1)), -128);
    EXPECT_EQ(static_cast<std::uint32_t>(Decimal(-5, 1)), 0u);
    EXPECT_EQ(static_cast<std::uint8_t>(Decimal(2559, 1)), 255);
    EXPECT_EQ(static_cast<std::int64_t>(Decimal(std::numeric_limits<std::int64_t>::min())),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(static_cast<void>(static_cast<std::uint8_t>(Decimal(256))), std::overflow_error);
    EXPECT_THROW(static_cast<void>(static_cast<std::int8_t>(Decimal(-129))), std::overflow_error);
    EXPECT_THROW(static_cast<void>(static_cast<std::uint64_t>(Decimal(-1))), std::overflow_error);
    EXPECT_THROW(static_cast<void>(static_cast<std::int64_t>(Decimal::MaxValue())), std::overflow_error);
    EXPECT_DOUBLE_EQ(static_cast<double>(Decimal(125, 2)), 1.25);
    EXPECT_FLOAT_EQ(static_cast<float>(Decimal(-25, 1)), -2.5f);
}

TEST(Decimal, ScaleOutsideTheRangeIsRefused) {
    // The constructor throws on a bad scale, while FromParts reports it with an empty optional.
    EXPECT_THROW(Decimal(1, 29), std::out_of_range);
    EXPECT_THROW(Decimal(1, -1), std::out_of_range);
    EXPECT_FALSE(Decimal::FromParts(1, 0, false, 29).has_value());
}
