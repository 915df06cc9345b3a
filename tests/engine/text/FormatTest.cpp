/*
 * Pins the text that composite format strings produce, and the inputs they refuse with
 * FormatError. The tests go from placeholders, alignment and limits to default texts, then to
 * standard and custom numeric formats, most of them as tables run through one helper. Format takes
 * a list of arguments, FormatArgs takes them directly, and FormatArg::ToString takes a bare format
 * with no braces around it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/text/Format.h"

using engine::Format;
using engine::FormatArg;
using engine::FormatArgs;
using engine::FormatError;

namespace {

struct Case {
    const char* format;
    FormatArg arg;
    const char* expected;
};

// Catching FormatError here turns an unexpected throw into a failure of that one case, so the rest
// of the table still runs.
void ExpectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(Format(c.format, {c.arg}), c.expected) << "format " << c.format;
        } catch (const FormatError& e) {
            ADD_FAILURE() << "format " << c.format << " threw " << e.what();
        }
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

// A positive width pads on the left and a negative one on the right. The width is a minimum: 12345
// in a width of 2 keeps all its digits. Blanks are accepted after the index and around the comma,
// and an empty format part acts as if there were none.
TEST(FormatTest, PlaceholdersBracesAndAlignment) {
    EXPECT_EQ(FormatArgs("{0} and {1}", 1, "two"), "1 and two");
    EXPECT_EQ(FormatArgs("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(FormatArgs("{{0}} is {0}", 7), "{0} is 7");
    EXPECT_EQ(FormatArgs("}}{{"), "}{");
    EXPECT_EQ(FormatArgs("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(FormatArgs("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(FormatArgs("[{0,2}]", 12345), "[12345]");
    EXPECT_EQ(FormatArgs("[{0 , 7:n0}]", 1234567), "[1,234,567]");
    EXPECT_EQ(FormatArgs("[{0,8:0.00}]", 3.14159), "[    3.14]");
    // Width counts characters, not the bytes of their UTF-8 form.
    EXPECT_EQ(FormatArgs("[{0,4}]", "한글"), "[  한글]");
    EXPECT_EQ(FormatArgs("{0:}", 5), "5");
    EXPECT_EQ(FormatArgs("{0} 이벤트에 응모되었습니다. 현재 응모횟수:{1} 남은 공유 응모횟수:{2}", "봄", 3, 9),
              "봄 이벤트에 응모되었습니다. 현재 응모횟수:3 남은 공유 응모횟수:9");
    EXPECT_EQ(FormatArgs("{0}('{1}')", "Zendra.Thing", "held"), "Zendra.Thing('held')");
}

TEST(FormatTest, MalformedFormatsAndMissingArgumentsThrow) {
    // Each is tried with the single integer 5, so "{1}" fails for want of an argument. "{0:R}"
    // fails because the argument is an integer; a double accepts R. A blank before the index is
    // refused, unlike one after it.
    const char* bad[] = {"{1}", "{0",    "{0,",   "{0,}",  "{0,-}",    "{ 0}",     "{a}",
                         "{}",  "x } y", "{0:{}", "{0:n0", "{0 x}",    "{-1}",     "{0,5 x}",
                         "{",   "}",     "{0:Q}", "{0:R}", "{0:F100}", "{0:D1000}"};
    for (const char* format : bad) EXPECT_THROW(FormatArgs(format, 5), FormatError) << format;
    EXPECT_THROW(Format("{0}", {}), FormatError);
    // D and X refuse these floating-point arguments instead of rounding them.
    EXPECT_THROW(FormatArgs("{0:D2}", 1.5), FormatError);
    EXPECT_THROW(FormatArgs("{0:X}", 1.5f), FormatError);
    EXPECT_THROW(FormatArgs("{0:{0}}", 5), FormatError);
    EXPECT_THROW(FormatArgs("{0,10000000}", 5), FormatError);
}

// Formats come from data: a width must stay below a million, and the whole text within 16 MiB.
TEST(FormatTest, WidthsAndTheWholeTextAreBounded) {
    EXPECT_EQ(FormatArgs("{0,999999}", 5).size(), 999999u);
    EXPECT_EQ(FormatArgs("{0,-999999}", 5).size(), 999999u);
    for (const char* format : {"{0,1000000}", "{0,9999999}", "{0,-9999999}", "{1000000}"})
        EXPECT_THROW(FormatArgs(format, 5), FormatError) << format;
    std::string many;
    // Each piece is within the width limit, but 17 of them make 16,999,983 characters, more than
    // the 16,777,216 of 16 MiB; 16 pieces would still fit.
    for (int i = 0; i < 17; ++i) many += "{0,999999}";
    EXPECT_THROW(FormatArgs(many, 5), FormatError);
    // Neither copy of 9 MiB is too long alone; their sum of 18 MiB is. The next line shows that
    // exactly 16 MiB is still accepted.
    EXPECT_THROW(FormatArgs("{0}{0}", std::string(9u << 20, 'x')), FormatError);
    EXPECT_EQ(FormatArgs("{0}", std::string(16u << 20, 'x')).size(), 16u << 20);
}

// Null pointers and an empty FormatArg give empty text. NaN and the infinities ignore the format
// part, as truth values and texts do, and negative zero loses its sign.
TEST(FormatTest, DefaultTextsOfEveryArgumentKind) {
    // A float is shortened as a float, not as the double it converts to, so 0.1f gives 0.1. For
    // 123456789.0f the digits 12345679 are enough to identify the value, and a zero fills the last
    // place: 123456790. At the small end, 0.0001 is written out while 0.00001 takes an exponent.
    ExpectAll({
        {"{0}", nullptr, ""},
        {"{0}", FormatArg(), ""},
        {"{0}", static_cast<const char*>(nullptr), ""},
        {"{0}", true, "True"},
        {"{0}", false, "False"},
        {"{0:n0}", true, "True"},  // truth values and texts ignore the format part
        {"{0:0.##}", "text", "text"},
        {"{0}", 'x', "x"},
        {"{0}", -42, "-42"},
        {"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0}", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {"{0}", static_cast<std::uint8_t>(200), "200"},
        // Shortest text that reads back as the same value; exponent form past 17 (9 for float) digits.
        {"{0}", 0.1, "0.1"},
        {"{0}", 0.1 + 0.2, "0.30000000000000004"},
        {"{0}", 1.0 / 3, "0.3333333333333333"},
        {"{0}", 1e20, "1E+20"},
        {"{0}", 1e16, "10000000000000000"},
        {"{0}", 1e17, "1E+17"},
        {"{0}", 123456789.0, "123456789"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", -2.5, "-2.5"},
        {"{0}", 0.0, "0"},
        {"{0}", -0.0, "0"},
        {"{0}", 1.7976931348623157e308, "1.7976931348623157E+308"},
        {"{0}", 5e-324, "5E-324"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1.0f / 3, "0.33333334"},
        {"{0}", 1e9f, "1E+09"},
        {"{0}", 123456789.0f, "123456790"},
        {"{0}", 16777216.0f, "16777216"},
        {"{0}", kNaN, "NaN"},
        {"{0}", kInf, "Infinity"},
        {"{0}", -kInf, "-Infinity"},
        {"{0:n0}", kNaN, "NaN"},
        {"{0:0.##}", -kInf, "-Infinity"},
    });
}

// Rounding works on the shortest decimal text, not on the exact binary value. The double nearest
// 1.005 lies slightly below it, yet F2 gives 1.01, and F20 fills 0.1 up with zeros instead of
// showing its binary tail.
TEST(FormatTest, GroupedAndFixedFormatsRoundHalfAwayFromZero) {
    // The 64-bit limits must come out digit for digit, so integers can't pass through a double,
    // which would turn the largest into ...808. The smallest has no positive counterpart in 64
    // bits, so plain negation would overflow. P multiplies by 100 before rounding: 0.125 becomes
    // 12.5, then 13. C puts negative amounts in parentheses instead of using a minus sign.
    ExpectAll({
        {"{0:n0}", 1234567, "1,234,567"},
        {"{0:n0}", -1234567, "-1,234,567"},
        {"{0:n0}", 999, "999"},
        {"{0:n0}", 0, "0"},
        {"{0:n0}", std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
        {"{0:n0}", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
        {"{0:n0}", 1234.5, "1,235"},
        {"{0:n0}", 1234.4999, "1,234"},
        {"{0:n0}", 2.5, "3"},
        {"{0:n0}", 0.5, "1"},
        {"{0:n0}", -0.5, "-1"},
        {"{0:n0}", -0.4, "0"},  // rounds to zero: no minus sign
        {"{0:n0}", 1e20, "100,000,000,000,000,000,000"},
        {"{0:n0}", 1234567.0f, "1,234,567"},
        {"{0:N}", 1234.5, "1,234.50"},
        {"{0:n2}", 1234.5, "1,234.50"},
        {"{0:n2}", 0.004, "0.00"},
        {"{0:n2}", 0.005, "0.01"},
        {"{0:n1}", 1234.56, "1,234.6"},
        {"{0:n3}", 1, "1.000"},
        {"{0:N2}", -1234.567, "-1,234.57"},
        {"{0:F}", 5, "5.00"},
        {"{0:F0}", 2.5, "3"},
        {"{0:F1}", 2.25, "2.3"},
        {"{0:F2}", 1.005, "1.01"},
        {"{0:f3}", -0.0001, "0.000"},
        {"{0:F2}", 1234567.891, "1234567.89"},
        {"{0:F20}", 0.1, "0.10000000000000000000"},
        {"{0:F1}", 0.05f, "0.1"},
        {"{0:P}", 0.5, "50.00 %"},
        {"{0:P0}", 0.125, "13 %"},
        {"{0:p1}", -0.5, "-50.0 %"},
        {"{0:P0}", 12, "1,200 %"},
        {"{0:C}", 1234.5,
         "\xC2\xA4"
         "1,234.50"},
        {"{0:C0}", -3,
         "(\xC2\xA4"
         "3)"},
    });
}

// The hex digits of a negative number depend on the argument's type: -1 gives eight F's as an int,
// four as an int16_t and sixteen as an int64_t. Passing a value through a wider type first would
// change the text.
TEST(FormatTest, IntegerDigitsHexAndExponentForms) {
    // The D precision counts digits without the sign, so -5 with d3 is -005. G switches to an
    // exponent when the integer part has more digits than its precision: 12345 with G2 is 1.2E+04.
    // G17 does show the binary tail of 0.1, unlike F20. G exponents have at least two digits, E
    // exponents three.
    ExpectAll({
        {"{0:D}", 123, "123"},
        {"{0:D2}", 5, "05"},
        {"{0:d3}", -5, "-005"},
        {"{0:D2}", 12345, "12345"},
        {"{0:D002}", 7, "07"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:X}", static_cast<std::int16_t>(-1), "FFFF"},
        {"{0:X}", static_cast<std::int64_t>(-1), "FFFFFFFFFFFFFFFF"},
        {"{0:X2}", static_cast<std::uint8_t>(10), "0A"},
        {"{0:G}", 12345, "12345"},
        {"{0:G2}", 12345, "1.2E+04"},
        {"{0:G3}", 12345.678, "1.23E+04"},
        {"{0:G10}", 0.5, "0.5"},
        {"{0:G17}", 0.1, "0.10000000000000001"},
        {"{0:g2}", 0.000012345, "1.2e-05"},
        {"{0:R}", 0.1, "0.1"},
        {"{0:E}", 1234.5678, "1.234568E+003"},
        {"{0:e2}", 0.000123, "1.23e-004"},
        {"{0:E0}", 5, "5E+000"},
        {"{0:E2}", -125, "-1.25E+002"},
        {"{0:E1}", 0.0, "0.0E+000"},
    });
}

// Each comma after the last digit place divides by a thousand before rounding: "0,," turns
// 1234567890 into 1234.56789 and then 1235. A comma between digit places turns on grouping
// instead. An E counts as an exponent only when a zero or a signed zero follows, so the letters of
// "LEVEL 0" stay text.
TEST(FormatTest, CustomNumericFormats) {
    // Sections are for positive, negative and zero values, and the choice takes rounding into
    // account: -0.001 with "0.00;(0.00);-" rounds to zero and gives "-". With no third section a
    // zero uses the first, so -0.4 gives "0". A negative section of its own drops the minus sign,
    // while an empty one falls back to the first section and keeps it.
    ExpectAll({
        // "0.##": at most two decimals, no trailing zeros, no point when nothing is left.
        {"{0:0.##}", 1.5, "1.5"},
        {"{0:0.##}", 2.0, "2"},
        {"{0:0.##}", 1.005, "1.01"},
        {"{0:0.##}", 12.345, "12.35"},
        {"{0:0.##}", 1.999, "2"},
        {"{0:0.##}", 0.001, "0"},
        {"{0:0.##}", -0.001, "0"},
        {"{0:0.##}", -1.5, "-1.5"},
        {"{0:0.##}", 1e20, "100000000000000000000"},
        {"{0:0.##}", 1536.0f / 1024, "1.5"},
        {"{0:0.##}", 1100.0f / 1024, "1.07"},
        {"{0:0.##}", 1025.0f / 1024, "1"},
        {"{0:0.##}", 7, "7"},
        {"{0:00}", 5, "05"},
        {"{0:00}", 123, "123"},
        {"{0:00}", 5.5f, "06"},
        {"{0:0.0}", 0, "0.0"},
        {"{0:0.0}", 0.06, "0.1"},
        {"{0:0}", 0.6, "1"},
        {"{0:#}", 0, ""},
        {"{0:#.#}", 0.25, ".3"},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,##0}", 0, "0"},
        {"{0:#,##0}", -1234, "-1,234"},
        {"{0:#,##0.00}", 1234.5, "1,234.50"},
        {"{0:#,0}", 1234, "1,234"},
        {"{0:#,##0,}", 1234567, "1,235"},
        {"{0:0,,}", 1234567890, "1235"},
        // Literal text around the number, as the duration and level texts use it.
        {"{0:0D }", 3, "3D "},
        {"{0: 0h}", 1, " 1h"},
        {"{0:00:}", 5, "05:"},
        {"{0:0.#초}", 5.2f, "5.2초"},
        {"{0:0.#초}", 5.0f, "5초"},
        {"{0:0.#s}", 5.25f, "5.3s"},
        {"{0:0연승}", 3, "3연승"},
        {"{0:LEVEL 0}", 12, "LEVEL 12"},
        {"{0:'#'0}", 5, "#5"},
        {"{0:\\#0}", 5, "#5"},
        {"{0:\"0\"0}", 5, "05"},
        // Percent, per mille, exponents and sections.
        {"{0:0%}", 0.25, "25%"},
        {"{0:0\xE2\x80\xB0}", 0.025, "25\xE2\x80\xB0"},
        {"{0:0.0E+00}", 12345, "1.2E+04"},
        {"{0:0.00e0}", 0.000123, "1.23e-4"},
        {"{0:0E-00}", 1500, "2E03"},
        {"{0:0;(0)}", -5, "(5)"},
        {"{0:0;(0)}", 5, "5"},
        {"{0:0;(0);zero}", 0, "zero"},
        {"{0:0.00;(0.00);-}", -0.001, "-"},
        {"{0:0;(0)}", -0.4, "0"},
        {"{0:0;;zero}", -5, "-5"},
    });
}

TEST(FormatTest, ToStringWithoutCompositeBraces) {
    EXPECT_EQ(FormatArg(1234567).ToString("n0"), "1,234,567");
    EXPECT_EQ(FormatArg(3.5).ToString(), "3.5");
    EXPECT_EQ(FormatArg(2.5).ToString("0.##"), "2.5");
    // The precision limit holds on this path too, not only inside braces.
    EXPECT_THROW(FormatArg(1).ToString("F999"), FormatError);
}
