#pragma once
// The steps of a counting number: start + t x (target - start) by the three rounding rules of the
// counting texts, computed without overflow and held between start and target, so a count across the
// whole 64-bit range saturates at its ends instead of wrapping.
#include <cstdint>

namespace Zendra {

struct CountStep {
    // The difference in single precision, the product truncated toward zero (toward the start).
    static std::int64_t Truncated(std::int64_t start, std::int64_t target, float t);
    // The difference in single precision, the product rounded down (toward the smaller number).
    static std::int64_t Floored(std::int64_t start, std::int64_t target, float t);
    // In double precision.
    static double Linear(double start, double target, float t);
};

}  // namespace Zendra
