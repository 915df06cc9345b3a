#include "core/numbers/IntExtensions.h"

#include <limits>
#include <numeric>

#include "core/numbers/DoubleExtensions.h"
#include "core/numbers/FloatExtensions.h"
#include "core/numbers/LongExtensions.h"
#include "engine/text/Format.h"

namespace Zendra {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// The product of from .. to (1 when the range is empty), held at the 64-bit greatest or lowest value
// by the true product's sign once it no longer fits.
std::int64_t ProductRange(std::int64_t from, std::int64_t to) {
    if (from > to) return 1;
    if (from <= 0 && 0 <= to) return 0;
    bool negative = to < 0 && (to - from) % 2 == 0;  // all factors negative, and an odd count of them
    std::int64_t product = 1;
    // Every factor but a 1 at least doubles the magnitude, so this ends within a few dozen steps.
    for (std::int64_t f = from; f <= to; ++f)
        if (__builtin_mul_overflow(product, f, &product)) return negative ? kMin : kMax;
    return product;
}

std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) return (a < 0) != (b < 0) ? kMin : kMax;
    return product;
}

// n choose r for 0 <= r <= n, built up one factor at a time so that every partial result is itself a
// binomial coefficient and the work stays exact as long as the result fits.
std::int64_t Choose(std::int64_t n, std::int64_t r) {
    if (r > n - r) r = n - r;
    std::int64_t result = 1;
    for (std::int64_t i = 1; i <= r; ++i) {
        std::int64_t g = std::gcd(result, i);
        std::int64_t factor = (n - r + i) / (i / g);
        if (__builtin_mul_overflow(result / g, factor, &result)) return kMax;
    }
    return result;
}

std::int64_t Combinations(std::int64_t n, std::int64_t r) {
    if (r <= 0) return 1;  // an empty product over 0! (kept for negative r as well)
    if (n >= 0) return r > n ? 0 : Choose(n, r);
    // A negative n: n(n-1)...(n-r+1) / r! = (-1)^r (r-n-1 choose r).
    std::int64_t magnitude = Choose(r - n - 1, r);
    return r % 2 == 0 ? magnitude : (magnitude == kMax ? kMin : -magnitude);
}

}  // namespace

std::string IntExtensions::ToStringKorean(int value) {
    return LongExtensions::ToStringKorean(value);
}

std::string IntExtensions::ToStringWithComma(int value) {
    return engine::FormatArgs("{0:n0}", value);
}

std::string IntExtensions::ToStringTextShort(int value, const TextFormat* format) {
    return DoubleExtensions::ToStringTextShort(static_cast<double>(value), format);
}

std::string IntExtensions::ToStringTextShort(int value, const TextFormat* format,
                                             std::string_view argFixFormat) {
    return DoubleExtensions::ToStringTextShort(static_cast<double>(value), format, argFixFormat);
}

int IntExtensions::Digits(int n) {
    return LongExtensions::Digits(n);
}

float IntExtensions::GetProgress(int cur, int min, int max) {
    return FloatExtensions::GetProgress(static_cast<float>(cur), static_cast<float>(min),
                                        static_cast<float>(max));
}

int IntExtensions::SafeAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return sum;
}

bool IntExtensions::IsEven(int v) {
    return (v & 1) == 0;
}

std::int64_t IntExtensions::Factorial(int i) {
    return ProductRange(2, i);
}

std::int64_t IntExtensions::FactorialDivision(int topFactorial, int divisorFactorial) {
    return ProductRange(static_cast<std::int64_t>(divisorFactorial) + 1, topFactorial);
}

std::int64_t IntExtensions::nPr(int n, int r) {
    return ProductRange(static_cast<std::int64_t>(n) - r + 1, n);
}

std::int64_t IntExtensions::nCr(int n, int r) {
    return Combinations(n, r);
}

float IntExtensions::GetProbability(int argWantCount, int argNeedCount, int argDeckCount, int argPickCount) {
    if (argNeedCount <= 0) return 1;
    if (argPickCount <= 0 || argPickCount < argNeedCount) return 0;
    std::int64_t all = Combinations(argDeckCount, argPickCount);
    if (all == 0) return 0;  // more cards drawn than the deck holds
    std::int64_t hits =
        SaturatingMultiply(Combinations(static_cast<std::int64_t>(argDeckCount) - argWantCount,
                                        static_cast<std::int64_t>(argPickCount) - argNeedCount),
                           Combinations(argWantCount, argNeedCount));
    return static_cast<float>(hits) / static_cast<float>(all);
}

std::string IntExtensions::FromSecondsToText(int value, const TimeFormat* format) {
    return FloatExtensions::RemainSecondsToText(static_cast<float>(value), format);
}

std::string IntExtensions::RemainSecondsToString(int value, const TimeFormat* format) {
    return FloatExtensions::RemainSecondsToText(static_cast<float>(value), format);
}

}  // namespace Zendra
