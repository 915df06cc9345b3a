/*
 * Turns a weekday into its text id by using the day's number as an index into a table of short or
 * full ids. Both lookups share ByDay, which holds the range check.
 */
#include "core/time/Constants.h"

#include <array>

namespace Zendra {

namespace {

template <std::size_t N>
std::string_view ByDay(const std::array<std::string_view, N>& ids, engine::DayOfWeek day) {
    const int index = static_cast<int>(day);
    return index >= 0 && index < static_cast<int>(N) ? ids[static_cast<std::size_t>(index)]
                                                     : std::string_view();
}

}  // namespace

std::string_view Constants::Text::GetDayShort(engine::DayOfWeek day) {
    // The order must follow the DayOfWeek numbering, Sunday first, as the position alone decides
    // the id.
    static constexpr std::array<std::string_view, 7> ids = {SUN, MON, TUE, WED, THU, FRI, SAT};
    return ByDay(ids, day);
}

std::string_view Constants::Text::GetDay(engine::DayOfWeek day) {
    static constexpr std::array<std::string_view, 7> ids = {Sunday,   Monday, Tuesday, Wednesday,
                                                            Thursday, Friday, Saturday};
    return ByDay(ids, day);
}

}  // namespace Zendra
