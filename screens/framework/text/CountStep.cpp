#include "screens/framework/text/CountStep.h"

#include <algorithm>
#include <cmath>

namespace Zendra {

namespace {

// start + step, held between start and target (which also keeps it inside the 64-bit range).
std::int64_t Advance(std::int64_t start, std::int64_t target, double step) {
    const __int128 low = std::min(start, target);
    const __int128 high = std::max(start, target);
    // A step beyond the whole range is cut to it before it becomes an integer.
    const double span = static_cast<double>(high - low);
    step = std::clamp(step, -span, span);
    const __int128 value =
        std::clamp<__int128>(static_cast<__int128>(start) + static_cast<__int128>(step), low, high);
    return static_cast<std::int64_t>(value);
}

float Difference(std::int64_t start, std::int64_t target) {
    return static_cast<float>(static_cast<__int128>(target) - static_cast<__int128>(start));
}

}  // namespace

std::int64_t CountStep::Truncated(std::int64_t start, std::int64_t target, float t) {
    return Advance(start, target, std::trunc(static_cast<double>(t * Difference(start, target))));
}

std::int64_t CountStep::Floored(std::int64_t start, std::int64_t target, float t) {
    return Advance(start, target, std::floor(static_cast<double>(t * Difference(start, target))));
}

double CountStep::Linear(double start, double target, float t) {
    return (target - start) * t + start;
}

}  // namespace Zendra
