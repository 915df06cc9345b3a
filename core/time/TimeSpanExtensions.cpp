/*
 * Turns time spans into countdown texts by handing their parts to the shared number formatter, and
 * into whole seconds by dividing ticks.
 */
#include "core/time/TimeSpanExtensions.h"

#include "core/numbers/FloatExtensions.h"
#include "core/text/TimeFormat.h"

namespace Zendra {

std::string TimeSpanExtensions::ToText(engine::TimeSpan span, const TimeFormat* format) {
    return FloatExtensions::ToText(span.Days(), span.Hours(), span.Minutes(),
                                   static_cast<float>(span.Seconds()), format);
}

std::string TimeSpanExtensions::ToKoreanText(engine::TimeSpan span) {
    return ToText(span, &TimeFormat::KoreanFullText());
}

std::int64_t TimeSpanExtensions::TotalSecondsLong(engine::TimeSpan span) {
    // Integer division avoids the rounding that a floating-point total could bring for long spans.
    return span.Ticks() / engine::TimeSpan::TicksPerSecond;
}

}  // namespace Zendra
