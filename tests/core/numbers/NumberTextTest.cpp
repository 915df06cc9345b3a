/*
 * Checks the number helpers in three groups: numbers to text (Korean units, commas, short forms
 * with a unit), arithmetic that saturates instead of wrapping, and text back to numbers. The Int,
 * Long, Float and Double variants mostly agree, and the tests pin down where they differ, as in
 * GetProgress on an empty range. Many cases sit at the ends of the integer ranges or one step past
 * them, where a careless change would overflow first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/numbers/DoubleExtensions.h"
#include "core/numbers/FloatExtensions.h"
#include "core/numbers/IntExtensions.h"
#include "core/numbers/LongExtensions.h"
#include "core/text/ParseString.h"
#include "core/text/TextFormat.h"

using namespace Zendra;

namespace {
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
}  // namespace

// Digits are cut into groups of four from the right, each with its unit, and zero groups are left
// out: 100050000 is 1, 0005 and 0000, so it reads "1억5만". Negative values stay plain digits, which
// also avoids negating the lowest one.
TEST(LongExtensionsTest, ToStringKoreanGroupsByTenThousands) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    for (Case c :
         {Case{0, "0"}, Case{9999, "9999"}, Case{10000, "1만"}, Case{20003, "2만3"}, Case{100000000, "1억"},
          Case{100050000, "1억5만"}, Case{123456789, "1억2345만6789"}, Case{1000000000000, "1조"},
          Case{1000000010000, "1조1만"}, Case{kLongMax, "922경3372조368억5477만5807"}, Case{-50000, "-50000"},
          Case{kLongMin, "-9223372036854775808"}})
        EXPECT_EQ(LongExtensions::ToStringKorean(c.value), c.text) << c.value;
    EXPECT_EQ(IntExtensions::ToStringKorean(kIntMax), "21억4748만3647");
}

// The second argument rounds up instead of cutting off, and the third is the number of places.
// 123456789 is 1.23456789억, giving 1.2 when cut and 1.3 when rounded up, though the nearest would
// be 1.2. Values below 10000 and negative ones come back as plain digits.
TEST(LongExtensionsTest, ToStringKoreanShortKeepsOneUnit) {
    EXPECT_EQ(LongExtensions::ToStringKoreanShort(123456789, false, 1), "1.2억");
    EXPECT_EQ(LongExtensions::ToStringKoreanShort(123456789, true, 1), "1.3억");
    EXPECT_EQ(LongExtensions::ToStringKoreanShort(15000, false, 0), "1만");
    EXPECT_EQ(LongExtensions::ToStringKoreanShort(2500000000000, false, 2), "2.5조");
    EXPECT_EQ(LongExtensions::ToStringKoreanShort(kLongMax, false, 1), "922.3경");
    EXPECT_EQ(LongExtensions::ToStringKoreanShort(9999, false, 1), "9999");
    EXPECT_EQ(LongExtensions::ToStringKoreanShort(-123456789, false, 1), "-123456789");
}

TEST(NumberTextTest, GroupedDigitsUseCommas) {
    EXPECT_EQ(LongExtensions::ToStringWithComma(1234567), "1,234,567");
    EXPECT_EQ(LongExtensions::ToStringWithComma(-1234), "-1,234");
    EXPECT_EQ(IntExtensions::ToStringWithComma(999), "999");
    EXPECT_EQ(DoubleExtensions::ToStringWithComma(1234567.4), "1,234,567");
    EXPECT_EQ(FloatExtensions::ToStringWithComma(2048.0f), "2,048");
}

TEST(TextFormatTest, ToStringWithCommaDropsDecimalZeros) {
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    for (Case c :
         {Case{0.004, 2, "0"}, Case{1234.5, 2, "1,234.5"}, Case{1230.4, 0, "1,230"}, Case{1000, 2, "1,000"},
          Case{2.1, 2, "2.1"}, Case{999.996, 2, "1,000"}, Case{1.25, 3, "1.25"}})
        EXPECT_EQ(TextFormat::ToStringWithComma(c.value, c.precision), c.text)
            << c.value << " " << c.precision;
}

// The scaled value is cut, not rounded: 1999999 is 1.999999 million and shows "1M" without places.
// A value below the smallest unit is written with commas and no unit.
TEST(TextFormatTest, PresetsPickTheLargestUnitReached) {
    EXPECT_EQ(TextFormat::Korean().ToString(15500), "1.5만");
    EXPECT_EQ(TextFormat::Korean().ToString(9999), "9,999");
    EXPECT_EQ(TextFormat::Korean().ToString(123456789), "1.2억");
    EXPECT_EQ(TextFormat::EnglishShort().ToString(2.5e12), "2.5Trillion");
    EXPECT_EQ(TextFormat::EnglishShort().ToString(1234567), "1.23M");
    EXPECT_EQ(TextFormat::EnglishShort().ToString(999.5), "999.5");
    EXPECT_EQ(TextFormat::English().ToString(999999), "999,999");
    EXPECT_EQ(TextFormat::EnglishNoFloat().ToString(1999999), "1M");

    // The arguments after the units are the number of places and whether to round up, so 1.201 at
    // one place becomes 1.3.
    TextFormat up({{1000, "K"}}, 1, true);
    EXPECT_EQ(up.ToString(1201), "1.3K");
    // A unit of size one is no unit at all.
    TextFormat ones({{1, "x"}, {100, "H"}}, 2, false);
    // 50.5 has reached the size-one unit but not 100, so it must appear without the "x".
    EXPECT_EQ(ones.ToString(50.5), "50.5");
    EXPECT_EQ(ones.ToString(250), "2.5H");
}

TEST(TextFormatTest, ToStringTextShortWithAndWithoutFormat) {
    // A null format means no units at all, just grouped digits.
    EXPECT_EQ(LongExtensions::ToStringTextShort(15500, nullptr), "15,500");
    EXPECT_EQ(IntExtensions::ToStringTextShort(15500, &TextFormat::Korean()), "1.5만");
    EXPECT_EQ(DoubleExtensions::ToStringTextShort(15500.0, &TextFormat::Korean(), "{0}냥"), "1.5만냥");
    EXPECT_EQ(FloatExtensions::ToStringTextShort(1500.0f, &TextFormat::EnglishShort(), "[{0}]"), "[1.5K]");
    // A format that asks for a missing argument gives the short text alone.
    EXPECT_EQ(LongExtensions::ToStringTextShort(15500, &TextFormat::Korean(), "{1}냥"), "1.5만");
}

// The sign is not counted and zero has one digit. 999999999 must give 9; a logarithm taken in
// float could round up to the next power of ten and give 10.
TEST(NumberArithmeticTest, DigitsCountsWithoutRounding) {
    struct Case {
        std::int64_t n;
        int digits;
    };
    for (Case c : {Case{0, 1}, Case{7, 1}, Case{-7, 1}, Case{10, 2}, Case{999999999, 9}, Case{1000000000, 10},
                   Case{kLongMax, 19}, Case{kLongMin, 19}})
        EXPECT_EQ(LongExtensions::Digits(c.n), c.digits) << c.n;
    EXPECT_EQ(IntExtensions::Digits(kIntMin), 10);
    EXPECT_EQ(IntExtensions::Digits(99999999), 8);
}

// The arguments are value, start and end. When the range is empty or its end is not a number, the
// double form answers 0 while the float and int forms answer 1, so they can't be swapped freely.
TEST(NumberArithmeticTest, GetProgressFormsDifferOnAnEmptyRange) {
    EXPECT_EQ(DoubleExtensions::GetProgress(5, 3, 3), 0.0f);
    EXPECT_EQ(FloatExtensions::GetProgress(5, 3, 3), 1.0f);
    EXPECT_EQ(IntExtensions::GetProgress(5, 3, 3), 1.0f);
    EXPECT_EQ(DoubleExtensions::GetProgress(1, 0, std::nan("")), 0.0f);
    EXPECT_EQ(FloatExtensions::GetProgress(1, 0, std::nanf("")), 1.0f);

    // (15 - 10) / (20 - 10) is 0.5, so the division must not be done in integers.
    EXPECT_FLOAT_EQ(IntExtensions::GetProgress(15, 10, 20), 0.5f);
    EXPECT_FLOAT_EQ(DoubleExtensions::GetProgress(12.5, 10, 20), 0.25f);
    EXPECT_EQ(FloatExtensions::GetProgress(30, 10, 20), 1.0f);
    EXPECT_EQ(IntExtensions::GetProgress(5, 10, 20), 0.0f);
}

TEST(NumberArithmeticTest, SafeAddsSaturate) {
    EXPECT_EQ(IntExtensions::SafeAdd(kIntMax, 1), kIntMax);
    EXPECT_EQ(IntExtensions::SafeAdd(5, -1), 4);
    EXPECT_EQ(IntExtensions::SafeAdd(kIntMin, -1), kIntMin);
    EXPECT_EQ(LongExtensions::SafeAdd(kLongMax, kLongMax), kLongMax);
    EXPECT_EQ(LongExtensions::SafeAdd(kLongMin, -5), kLongMin);
    EXPECT_EQ(LongExtensions::SafeAdd(-3, 10), 7);

    // The money form has a floor of 0: 100 - 300 would be -200 and gives 0.
    EXPECT_EQ(LongExtensions::SafeMoneyAdd(100, -300), 0);
    EXPECT_EQ(LongExtensions::SafeMoneyAdd(100, 0), 100);
    EXPECT_EQ(LongExtensions::SafeMoneyAdd(100, -30), 70);
    EXPECT_EQ(LongExtensions::SafeMoneyAdd(kLongMax - 1, 5), kLongMax);
    // Adding first would wrap past the lowest value, so the overflow has to be caught before the
    // floor is applied.
    EXPECT_EQ(LongExtensions::SafeMoneyAdd(kLongMin, -1), 0);
}

TEST(NumberArithmeticTest, CombinatoricsStayExactOrSaturate) {
    EXPECT_EQ(IntExtensions::nCr(5, 2), 10);
    EXPECT_EQ(IntExtensions::nCr(48, 7), 73629072);
    EXPECT_EQ(IntExtensions::nCr(40, 20), 137846528820);  // nPr(40, 20) alone is beyond 64 bits
    // This result still fits in 64 signed bits. The next one, about 1.42e19, does not, and
    // saturates.
    EXPECT_EQ(IntExtensions::nCr(66, 33), 7219428434016265740);
    EXPECT_EQ(IntExtensions::nCr(67, 33), kLongMax);
    EXPECT_EQ(IntExtensions::nCr(5, 7), 0);
    EXPECT_EQ(IntExtensions::nCr(5, 0), 1);
    // A negative n follows the falling product: (-3)(-4) / 2! = 6.
    EXPECT_EQ(IntExtensions::nCr(-3, 2), 6);

    EXPECT_EQ(IntExtensions::Factorial(0), 1);
    EXPECT_EQ(IntExtensions::Factorial(20), 2432902008176640000);
    EXPECT_EQ(IntExtensions::Factorial(21), kLongMax);
    EXPECT_EQ(IntExtensions::nPr(5, 2), 20);
    EXPECT_EQ(IntExtensions::nPr(30, 25), kLongMax);
    // This is 5! / 3!, the product 5 * 4. With the arguments the other way round no factors remain
    // and the result is 1.
    EXPECT_EQ(IntExtensions::FactorialDivision(5, 3), 20);
    EXPECT_EQ(IntExtensions::FactorialDivision(3, 5), 1);
    // A zero factor must win over saturation, however large the other factors are.
    EXPECT_EQ(IntExtensions::FactorialDivision(kIntMax, kIntMin), 0);  // the range holds 0
}

TEST(NumberArithmeticTest, GetProbabilityOfADraw) {
    // The arguments are the wanted cards in the deck, how many of them are needed, the deck size
    // and the cards drawn. For two of four in two draws from 48 this is nCr(4, 2) / nCr(48, 2) = 6
    // / 1128.
    EXPECT_FLOAT_EQ(IntExtensions::GetProbability(4, 1, 48, 1), 4.0f / 48.0f);
    EXPECT_FLOAT_EQ(IntExtensions::GetProbability(4, 2, 48, 2), 6.0f / 1128.0f);
    EXPECT_EQ(IntExtensions::GetProbability(4, 0, 48, 0), 1.0f);
    EXPECT_EQ(IntExtensions::GetProbability(4, 3, 48, 2), 0.0f);
    EXPECT_EQ(IntExtensions::GetProbability(4, 1, 48, 0), 0.0f);
    EXPECT_EQ(IntExtensions::GetProbability(2, 1, 5, 10), 0.0f);  // more cards drawn than the deck holds

    EXPECT_TRUE(IntExtensions::IsEven(0));
    EXPECT_TRUE(IntExtensions::IsEven(-4));
    // In C++ -3 % 2 is -1, so testing for a remainder of 1 would take it for even.
    EXPECT_FALSE(IntExtensions::IsEven(-3));
}

// The whole text must be one integer in range, with only outer white space and a sign allowed.
// Anything else gives the fallback, here 7, including a value one past either limit.
TEST(ParseStringTest, ToIntAndTryParse) {
    struct Case {
        const char* text;
        int expected;
    };
    for (Case c :
         {Case{"12a", 7}, Case{"", 7}, Case{"-3", -3}, Case{" 42\t", 42}, Case{"+5", 5}, Case{"4.2", 7},
          Case{"1,000", 7}, Case{"2147483647", kIntMax}, Case{"2147483648", 7}, Case{"-2147483648", kIntMin},
          Case{"-2147483649", 7}, Case{"-", 7}, Case{" ", 7}, Case{"1 2", 7}})
        EXPECT_EQ(ParseString::ToInt(c.text, 7), c.expected) << '"' << c.text << '"';

    // Starts at 9 to show that a failed TryParse overwrites the result with 0.
    int result = 9;
    EXPECT_FALSE(ParseString::TryParse("x", result));
    EXPECT_EQ(result, 0);
    std::int64_t big = 0;
    EXPECT_TRUE(ParseString::TryParse("-9223372036854775808", big));
    EXPECT_EQ(big, kLongMin);
    EXPECT_FALSE(ParseString::TryParse("9223372036854775808", big));

    std::string s;
    EXPECT_FALSE(ParseString::CheckString("", s));
    // CheckString answers whether there is any text, not whether it parses: "a" is accepted for an
    // int and leaves 0.
    EXPECT_TRUE(ParseString::CheckString("a", result));
    EXPECT_EQ(result, 0);
}

TEST(ParseStringTest, FloatingPointAndTruthValues) {
    double d = 0;
    // Unlike the integer form, floating point accepts grouping commas, though not a leading one,
    // as ",5" below shows.
    EXPECT_TRUE(ParseString::TryParse(" 1,234.5 ", d));
    EXPECT_EQ(d, 1234.5);
    EXPECT_TRUE(ParseString::TryParse("-1.5e3", d));
    EXPECT_EQ(d, -1500);
    EXPECT_TRUE(ParseString::TryParse(".5", d));
    EXPECT_EQ(d, 0.5);
    for (const char* bad : {"abc", "1e", "", ".", ",5", "1.2.3", "nan", "inf", "1e400"})
        EXPECT_FALSE(ParseString::TryParse(bad, d)) << bad;
    float f = 0;
    // 1e39 would fit a double but lies above the largest float, about 3.4e38, so it must fail
    // rather than become infinity.
    EXPECT_FALSE(ParseString::TryParse("1e39", f));
    EXPECT_TRUE(ParseString::TryParse("2.5", f));
    EXPECT_EQ(f, 2.5f);

    bool b = false;
    EXPECT_TRUE(ParseString::TryParse(" TRUE ", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(ParseString::TryParse("false", b));
    EXPECT_FALSE(b);
    EXPECT_FALSE(ParseString::TryParse("yes", b));
}
