#include "core/FloatExtensions.h"

#include <cmath>

#include "core/DoubleExtensions.h"
#include "engine/Format.h"

namespace Zendra {

std::string FloatExtensions::ToStringWithComma(float value) {
    return engine::FormatArgs("{0:n0}", value);
}

std::string FloatExtensions::ToStringTextShort(float value, const TextFormat* format) {
    return DoubleExtensions::ToStringTextShort(static_cast<double>(value), format);
}

std::string FloatExtensions::ToStringTextShort(float value, const TextFormat* format,
                                               std::string_view argFixFormat) {
    return DoubleExtensions::ToStringTextShort(static_cast<double>(value), format, argFixFormat);
}

float FloatExtensions::GetProgress(float cur, float min, float max) {
    float range = max - min;
    if (range == 0 || std::isnan(range)) return 1;
    float progress = (cur - min) / std::fabs(range);
    return progress < 0 ? 0 : (progress > 1 ? 1 : progress);
}

}  // namespace Zendra
