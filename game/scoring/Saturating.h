#pragma once
// 64-bit arithmetic for multipliers and payouts that stops at the type's ends instead of wrapping: a
// run of goes, shakes or penalties long enough to pass the width pays the largest value.
#include <cstdint>
#include <limits>

namespace Moonfield::Saturating {

inline std::int64_t Multiply(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (!__builtin_mul_overflow(a, b, &result)) return result;
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                              : std::numeric_limits<std::int64_t>::max();
}

// 2 to the power `iExponent`; 1 for 0 or less, the largest value from 63 on (never shifted past the width).
inline std::int64_t Pow2(int iExponent) {
    if (iExponent <= 0) return 1;
    if (iExponent >= 63) return std::numeric_limits<std::int64_t>::max();
    return std::int64_t{1} << iExponent;
}

}  // namespace Moonfield::Saturating
