#pragma once
// Texts and saturating arithmetic for 64-bit whole numbers: the game's money text in Korean units of
// ten thousand ("1억2345만6789"), grouped digits, short unit texts, digit count and money addition.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Zendra {

class TextFormat;
class TimeFormat;

class LongExtensions {
public:
    static constexpr std::int64_t UNIT_10000 = 10000;
    static constexpr int AMOUNT_0_OF_10000 = 4;
    static constexpr std::string_view TEXT_1 = "";
    static constexpr std::string_view TEXT_4_ZERO = "만";
    static constexpr std::string_view TEXT_8_ZERO = "억";
    static constexpr std::string_view TEXT_12_ZERO = "조";
    static constexpr std::string_view TEXT_16_ZERO = "경";
    static constexpr std::string_view TEXT_20_ZERO = "해";
    static constexpr std::int64_t UNIT_17 = 10000000000000000;
    static constexpr std::int64_t UNIT_13 = 1000000000000;
    static constexpr std::int64_t UNIT_9 = 100000000;
    static constexpr std::int64_t UNIT_5 = 10000;
    static constexpr std::array<std::string_view, 6> TEXT_UNITS = {TEXT_1,       TEXT_4_ZERO,  TEXT_8_ZERO,
                                                                   TEXT_12_ZERO, TEXT_16_ZERO, TEXT_20_ZERO};

    // Plain digits below 10000 (every negative value included); else four-digit groups each followed
    // by its unit, leading zeros of a group dropped and empty groups left out.
    static std::string ToStringKorean(std::int64_t value);
    // One unit and a few decimals ("1.2억"), in single precision; plain digits up to 9999.
    static std::string ToStringKoreanShort(std::int64_t value, bool bCeil, int iPrecision);

    static std::string ToStringWithComma(std::int64_t value);
    // Without a format, the grouped digits.
    static std::string ToStringTextShort(std::int64_t value, const TextFormat* format);
    // argFixFormat filled with the short text as {0}; a malformed format gives the short text alone.
    static std::string ToStringTextShort(std::int64_t value, const TextFormat* format,
                                         std::string_view argFixFormat);

    static int Digits(std::int64_t n);

    // a + b, held at the type's greatest (or lowest) value instead of overflowing.
    static std::int64_t SafeAdd(std::int64_t a, std::int64_t b);
    // As SafeAdd, but money never goes below 0 when something is taken away.
    static std::int64_t SafeMoneyAdd(std::int64_t a, std::int64_t b);

    // FloatExtensions::RemainSecondsToText of the value as float.
    static std::string FromSecondsToText(std::int64_t value, const TimeFormat* format);
};

}  // namespace Zendra
