#pragma once
// Time spans as countdown texts and as whole seconds.
#include <cstdint>
#include <string>

#include "engine/time/TimeSpan.h"

namespace Zendra {

class TimeFormat;

class TimeSpanExtensions {
public:
    // The span's whole days, hours, minutes and seconds written by FloatExtensions::ToText (a null
    // format: TimeFormat::Default()). A negative span has negative parts and so writes only zeros.
    static std::string ToText(engine::TimeSpan span, const TimeFormat* format);
    static std::string ToKoreanText(engine::TimeSpan span);  // in TimeFormat::KoreanFullText()
    // Whole seconds, truncated toward zero (-1.5 s gives -1).
    static std::int64_t TotalSecondsLong(engine::TimeSpan span);
};

}  // namespace Zendra
