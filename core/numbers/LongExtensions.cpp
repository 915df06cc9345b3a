/*
 * Writes 64-bit whole numbers as texts and adds them without overflow. The full Korean text works
 * on decimal digits and stays exact, while the short one scales in single precision and passes
 * through GeneralText. The other short texts and the countdown are handed to the double and float
 * classes, so large values are rounded on the way there.
 */
#include "core/numbers/LongExtensions.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/numbers/DoubleExtensions.h"
#include "core/numbers/FloatExtensions.h"
#include "engine/text/Format.h"

namespace Zendra {

namespace {

// A float in the general format with at most 7 significant digits ("1.2", "1234.567", "1E+20").
std::string GeneralText(float x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(x));
    std::string text = buffer;
    auto e = text.find('e');
    if (e != std::string::npos) {
        // The exponent as "E+NN": at least two digits, upper-case mark.
        std::string mantissa = text.substr(0, e);
        // The %g exponent carries a sign even when positive, so the digits start two places after
        // the mark.
        char sign = text[e + 1];
        std::string digits = text.substr(e + 2);
        while (digits.size() > 2 && digits.front() == '0') digits.erase(0, 1);
        text = mantissa + "E" + sign + digits;
    }
    return text;
}

}  // namespace

std::string LongExtensions::ToStringKorean(std::int64_t value) {
    std::string digits = std::to_string(value);
    if (value < UNIT_10000) return digits;
    std::string result;
    std::size_t end = digits.size();
    // Groups are cut from the right and put in front of the result: 100002345 splits into 2345,
    // 0000 and 1, giving "1억2345". A 64-bit value has at most 19 digits, so the six units suffice.
    for (std::size_t k = 0; end > 0 && k < TEXT_UNITS.size(); ++k) {
        std::size_t start = end >= AMOUNT_0_OF_10000 ? end - AMOUNT_0_OF_10000 : 0;
        // The view points into digits, which must stay unchanged while the loop runs.
        std::string_view group(digits.data() + start, end - start);
        while (!group.empty() && group.front() == '0') group.remove_prefix(1);
        if (!group.empty()) result = std::string(group) + std::string(TEXT_UNITS[k]) + result;
        end = start;
    }
    return result;
}

std::string LongExtensions::ToStringKoreanShort(std::int64_t value, bool bCeil, int iPrecision) {
    std::string_view unit;
    float divisor = 0;
    // Tested from the largest unit down, on the exact integer, so later rounding never changes the
    // unit. Negative values fall through to plain digits.
    if (value > 9999999999999999) {
        unit = TEXT_16_ZERO;
        divisor = 1e16f;
    } else if (value > 999999999999) {
        unit = TEXT_12_ZERO;
        divisor = 1e12f;
    } else if (value > 99999999) {
        unit = TEXT_8_ZERO;
        divisor = 1e8f;
    } else if (value > 9999) {
        unit = TEXT_4_ZERO;
        divisor = 1e4f;
    } else {
        return std::to_string(value);
    }
    float p = std::pow(10.0f, static_cast<float>(iPrecision));
    // Scaling by p keeps iPrecision decimals through the rounding: 123456789 with precision 1
    // becomes about 12.35, then 12 or, with bCeil, 13, giving "1.2억" or "1.3억".
    float x = p * static_cast<float>(value) / divisor;
    x = (bCeil ? std::ceil(x) : std::floor(x)) / p;
    return GeneralText(x) + std::string(unit);
}

std::string LongExtensions::ToStringWithComma(std::int64_t value) {
    return engine::FormatArgs("{0:n0}", value);
}

std::string LongExtensions::ToStringTextShort(std::int64_t value, const TextFormat* format) {
    return DoubleExtensions::ToStringTextShort(static_cast<double>(value), format);
}

std::string LongExtensions::ToStringTextShort(std::int64_t value, const TextFormat* format,
                                              std::string_view argFixFormat) {
    return DoubleExtensions::ToStringTextShort(static_cast<double>(value), format, argFixFormat);
}

int LongExtensions::Digits(std::int64_t n) {
    // Counted on the magnitude as unsigned, which also holds the lowest value's.
    std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    // Starting at 1 makes 0 count as one digit; the sign is not counted, so -1234 gives 4.
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

std::int64_t LongExtensions::SafeAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which limit was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

std::int64_t LongExtensions::SafeMoneyAdd(std::int64_t a, std::int64_t b) {
    // Only a negative b brings in the floor at 0: 100 and -150 give 0, whereas -5 and 3 give -2.
    if (b > 0) return SafeAdd(a, b);
    if (b == 0) return a;
    std::int64_t sum = SafeAdd(a, b);
    return sum < 0 ? 0 : sum;
}

std::string LongExtensions::FromSecondsToText(std::int64_t value, const TimeFormat* format) {
    // A float holds every whole second up to 16777216, about 194 days; longer spans may be
    // rounded.
    return FloatExtensions::RemainSecondsToText(static_cast<float>(value), format);
}

}  // namespace Zendra
