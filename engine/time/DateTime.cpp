/*
 * Does DateTime's calendar arithmetic, range checks, conversions and invariant-culture formatting.
 * The state is one tick count and a kind: ValidParts and PartsToTicks fold calendar parts into
 * ticks, and FromDayNumber works them out again on request. Code that has already proved the range
 * builds its result with the Unchecked constructor, so that proof must come first. The Try forms
 * of the arithmetic do the work and return none on failure; the Add forms call them and put an end
 * of the range in place of none.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// 400 years hold 97 leap days: 400 * 365 + 97 = 146097. That is one day more than four 36524-day
// centuries, so FromDayNumber has to cap a quotient of 4.
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;
// Days before each month, indexed by month minus one; row 1 is for leap years. The thirteenth
// entry, the year's length, gives December its length in DaysInMonth and ends the month search in
// FromDayNumber.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Must follow the order of the DayOfWeek enum, whose value is used directly as the index.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbreviations[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

struct CivilDate {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// Takes whole 400-, 100-, 4- and 1-year blocks out of a non-negative day count, where day 0 is
// 0001-01-01. Day 146096 gives y100 = 4, capped to 3, leaving 36524; y4 = 24 leaves 1460; y1 = 4,
// capped to 3, leaves 365. The year is 300 + 96 + 3 + 1 = 400, the day December 31. Without either
// cap the year would come out as 401.
CivilDate FromDayNumber(std::int64_t days) {
    const std::int64_t y400 = days / kDaysPer400Years;
    days -= y400 * kDaysPer400Years;
    std::int64_t y100 = days / kDaysPer100Years;
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    days -= y100 * kDaysPer100Years;
    const std::int64_t y4 = days / kDaysPer4Years;
    days -= y4 * kDaysPer4Years;
    std::int64_t y1 = days / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    days -= y1 * 365;
    CivilDate date{};
    date.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    date.dayOfYear = static_cast<int>(days) + 1;
    const int* before = kDaysBeforeMonth[DateTime::IsLeapYear(date.year) ? 1 : 0];
    // before[month] is the zero-based day on which the next month starts. In a common year, day 59
    // passes 31 and 59 and stops at March 1.
    int month = 1;
    while (days >= before[month]) ++month;
    date.month = month;
    date.day = static_cast<int>(days - before[month - 1]) + 1;
    return date;
}

// Days from 0001-01-01 to the date; the parts must be valid.
std::int64_t DayNumber(int year, int month, int day) {
    // Only completed years add leap days here; the current year's own is in the table row. For
    // 1970-01-01: 1969 * 365 + 492 - 19 + 4 = 719162 days.
    const std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 +
           kDaysBeforeMonth[DateTime::IsLeapYear(year) ? 1 : 0][month - 1] + day - 1;
}

bool ValidParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

// The parts must have passed ValidParts, because DayNumber indexes its table by month without a
// check.
std::int64_t PartsToTicks(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return DayNumber(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

bool InRange(std::int64_t ticks) {
    return ticks >= DateTime::MinTicks && ticks <= DateTime::MaxTicks;
}

[[noreturn]] void ThrowRange(const char* what) {
    throw std::out_of_range(what);
}

// Months since January of year 1, or none when the result leaves years 1..9999.
std::optional<std::int64_t> ShiftedMonthIndex(const CivilDate& date, std::int64_t months) {
    // Computed in 64 bits, so any int shift fits. Negative results must be refused here: / and %
    // in TryAddMonths round toward zero and would turn index -1 into month 0 of year 1.
    const std::int64_t index = static_cast<std::int64_t>(date.year - 1) * 12 + (date.month - 1) + months;
    if (index < 0 || index >= 9999 * 12) return std::nullopt;
    return index;
}

void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

[[noreturn]] void BadFormat(std::string_view format, const std::string& why) {
    throw FormatError("Date format \"" + std::string(format) + "\": " + why);
}

// Expands a standard format letter into a custom pattern for the loop in ToString. The views point
// at string literals, so they outlive the call; an empty one means no pattern.
std::string_view StandardPattern(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'M':
        case 'm':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return {};
    }
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    if (!InRange(ticks)) ThrowRange("DateTime ticks outside 0001-01-01 .. 9999-12-31");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : m_kind(kind) {
    if (!ValidParts(year, month, day, hour, minute, second, millisecond))
        ThrowRange("DateTime parts outside the calendar");
    m_ticks = PartsToTicks(year, month, day, hour, minute, second, millisecond);
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (!ValidParts(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
    return DateTime(PartsToTicks(year, month, day, hour, minute, second, millisecond), kind, Unchecked{});
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (!InRange(ticks)) return std::nullopt;
    return DateTime(ticks, kind, Unchecked{});
}

DateTime DateTime::Clamp(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(ticks < MinTicks ? MinTicks : (ticks > MaxTicks ? MaxTicks : ticks), kind, Unchecked{});
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    // Keeps both table lookups in bounds, and the 0 makes ValidParts refuse every day of such a
    // month.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* before = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    return before[month] - before[month - 1];
}

// Year, Month, Day and DayOfYear each repeat the whole split, so code here that needs several
// parts calls FromDayNumber once, as ToString does.
int DateTime::Year() const {
    return FromDayNumber(m_ticks / TimeSpan::TicksPerDay).year;
}
int DateTime::Month() const {
    return FromDayNumber(m_ticks / TimeSpan::TicksPerDay).month;
}
int DateTime::Day() const {
    return FromDayNumber(m_ticks / TimeSpan::TicksPerDay).day;
}
int DateTime::DayOfYear() const {
    return FromDayNumber(m_ticks / TimeSpan::TicksPerDay).dayOfYear;
}

// 1970-01-01 is day 719162, and 719163 % 7 = 4, a Thursday. The enum needs its engine:: prefix
// because the method of the same name hides it inside the class.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((m_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay, m_kind, Unchecked{});
}

std::optional<DateTime> DateTime::TryAddTicks(std::int64_t value) const {
    // m_ticks is within 0..MaxTicks, so a sum of a value within ±MaxTicks cannot overflow.
    if (value < -MaxTicks || value > MaxTicks) return std::nullopt;
    // No step longer than MaxTicks could end inside the range, so the test above refuses no valid
    // result; FromTicks checks the sum.
    return FromTicks(m_ticks + value, m_kind);
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    // None means the range was left, on the side given by the sign of value; a zero step cannot
    // fail.
    if (auto result = TryAddTicks(value)) return *result;
    return DateTime(value < 0 ? MinTicks : MaxTicks, m_kind, Unchecked{});
}

std::optional<DateTime> DateTime::TryAddUnits(double value, std::int64_t ticksPerUnit) const {
    // NaN must go first: it fails both comparisons below, and casting it to an integer is
    // undefined.
    if (std::isnan(value)) return std::nullopt;
    // Halves round away from zero. A double is exact for whole numbers only up to 2^53, about 28
    // years of ticks, so longer steps can be slightly off; AddTicks is exact.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // As a double, MaxTicks rounds up by one, so a product of exactly 3155378976000000000 passes
    // here and is refused by TryAddTicks. Infinity stops here, which keeps the cast below within
    // 64 bits.
    if (ticks < -static_cast<double>(MaxTicks) || ticks > static_cast<double>(MaxTicks)) return std::nullopt;
    return TryAddTicks(static_cast<std::int64_t>(ticks));
}

DateTime DateTime::AddUnits(double value, std::int64_t ticksPerUnit) const {
    if (std::isnan(value)) return *this;
    // With NaN already handled, failure means the range was left; an infinite count ends at a
    // bound too.
    if (auto result = TryAddUnits(value, ticksPerUnit)) return *result;
    return DateTime(value < 0 ? MinTicks : MaxTicks, m_kind, Unchecked{});
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddUnits(value, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddUnits(value, TimeSpan::TicksPerSecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddUnits(value, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHours(double value) const {
    return AddUnits(value, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDays(double value) const {
    return AddUnits(value, TimeSpan::TicksPerDay);
}

std::optional<DateTime> DateTime::TryAddMilliseconds(double value) const {
    return TryAddUnits(value, TimeSpan::TicksPerMillisecond);
}
std::optional<DateTime> DateTime::TryAddSeconds(double value) const {
    return TryAddUnits(value, TimeSpan::TicksPerSecond);
}
std::optional<DateTime> DateTime::TryAddMinutes(double value) const {
    return TryAddUnits(value, TimeSpan::TicksPerMinute);
}
std::optional<DateTime> DateTime::TryAddHours(double value) const {
    return TryAddUnits(value, TimeSpan::TicksPerHour);
}
std::optional<DateTime> DateTime::TryAddDays(double value) const {
    return TryAddUnits(value, TimeSpan::TicksPerDay);
}

std::optional<DateTime> DateTime::TryAddMonths(int months) const {
    const CivilDate date = FromDayNumber(m_ticks / TimeSpan::TicksPerDay);
    // 2024-03-31 less one month: index 2023 * 12 + 2 - 1 = 24277, so year 2024, month 2, and day
    // 31 is lowered to 29. Adding the month back gives 03-29, not 03-31.
    const auto index = ShiftedMonthIndex(date, months);
    if (!index) return std::nullopt;
    const int year = static_cast<int>(*index / 12) + 1;
    const int month = static_cast<int>(*index % 12) + 1;
    const int day = std::min(date.day, DaysInMonth(year, month));
    return DateTime(DayNumber(year, month, day) * TimeSpan::TicksPerDay + m_ticks % TimeSpan::TicksPerDay,
                    m_kind, Unchecked{});
}

std::optional<DateTime> DateTime::TryAddYears(int years) const {
    // Keeps years * 12 from overflowing an int. The calendar spans fewer than 10000 years, so no
    // step that could succeed is refused.
    if (years < -10000 || years > 10000) return std::nullopt;
    return TryAddMonths(years * 12);
}

DateTime DateTime::AddMonths(int months) const {
    if (auto result = TryAddMonths(months)) return *result;
    return DateTime(months < 0 ? MinTicks : MaxTicks, m_kind, Unchecked{});
}

DateTime DateTime::AddYears(int years) const {
    if (auto result = TryAddYears(years)) return *result;
    return DateTime(years < 0 ? MinTicks : MaxTicks, m_kind, Unchecked{});
}

std::optional<DateTime> DateTime::FromFileTimeUtc(std::int64_t fileTime) {
    // Compares with MaxTicks less the epoch so that the sum below cannot overflow.
    if (fileTime < 0 || fileTime > MaxTicks - FileTimeEpochTicks) return std::nullopt;
    return DateTime(fileTime + FileTimeEpochTicks, DateTimeKind::Utc, Unchecked{});
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
    // Each side is divided before subtracting, so the result rounds down: half a second before
    // 1970 gives -1, where dividing the difference would give 0. The kind is not consulted.
    return m_ticks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    return m_ticks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

std::optional<DateTime> DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    // Checked before multiplying, which could otherwise overflow. The bounds are -62135596800,
    // exactly 0001-01-01, and 253402300799, the last second of 9999.
    constexpr std::int64_t kMinSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr std::int64_t kMaxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds < kMinSeconds || seconds > kMaxSeconds) return std::nullopt;
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc, Unchecked{});
}

std::optional<DateTime> DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < kMin || milliseconds > kMax) return std::nullopt;
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc,
                    Unchecked{});
}

DateTime DateTime::ToUniversalTime(TimeSpan localOffset) const {
    if (m_kind == DateTimeKind::Utc) return *this;
    // Add keeps the old kind, so SpecifyKind must mark the result; a second call then changes
    // nothing. At offset +2 hours, 14:00 becomes 12:00 UTC.
    return SpecifyKind(Add(-localOffset), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime(TimeSpan localOffset) const {
    if (m_kind == DateTimeKind::Local) return *this;
    return SpecifyKind(Add(localOffset), DateTimeKind::Local);
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
    // Length decides the meaning: one character is a standard format, two or more a custom
    // pattern.
    if (format.empty()) format = "G";
    if (format.size() == 1) {
        const std::string_view pattern = StandardPattern(format[0]);
        if (pattern.empty()) {
            if (format == "r" || format == "R" || format == "U")
                BadFormat(format, "converting to UTC needs the device zone");
            BadFormat(format, "not a standard date format");
        }
        // Later error messages quote this expanded pattern, not the letter. "o" of a local value
        // throws, since its pattern ends in K.
        format = pattern;
    }

    const CivilDate date = FromDayNumber(m_ticks / TimeSpan::TicksPerDay);
    const int hour = Hour();
    const std::int64_t fraction = m_ticks % TimeSpan::TicksPerSecond;  // 7 digits
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        // The run length picks the form, as in d, dd, ddd. Quotes, backslash and percent overwrite
        // run with the length they consumed.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        const int count = static_cast<int>(run);
        switch (ch) {
            case 'd':
                if (count <= 2)
                    AppendPadded(out, date.day, count);
                else
                    out += count == 3 ? kDayAbbreviations[static_cast<int>(DayOfWeek())]
                                      : kDayNames[static_cast<int>(DayOfWeek())];
                break;
            case 'M':
                if (count <= 2)
                    AppendPadded(out, date.month, count);
                else
                    out += count == 3 ? kMonthAbbreviations[date.month - 1] : kMonthNames[date.month - 1];
                break;
            case 'y':
                // 2005 gives 5 for y, 05 for yy, 2005 for yyy and 02005 for yyyyy.
                if (count <= 2)
                    AppendPadded(out, date.year % 100, count);
                else
                    AppendPadded(out, date.year, count);
                break;
            case 'h':
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, std::min(count, 2));
                break;
            case 'H':
                AppendPadded(out, hour, std::min(count, 2));
                break;
            case 'm':
                AppendPadded(out, Minute(), std::min(count, 2));
                break;
            case 's':
                AppendPadded(out, Second(), std::min(count, 2));
                break;
            case 't':
                out += count == 1 ? std::string(hour < 12 ? "A" : "P") : std::string(hour < 12 ? "AM" : "PM");
                break;
            case 'f':
            case 'F': {
                // Beyond 7, the resize below would append null characters.
                if (count > 7) BadFormat(format, "more than 7 fraction digits");
                std::string digits;
                // Padding before cutting keeps leading zeros, and the value is cut, not rounded:
                // 0.05 s is 500000 ticks, padded to 0500000, and ff shows 05.
                AppendPadded(digits, fraction, 7);
                digits.resize(count);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // An empty optional fraction takes its decimal point with it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 'g':
                out += "A.D.";
                break;
            case 'K':
                // An unspecified kind writes nothing, and a run of several K counts as one.
                if (m_kind == DateTimeKind::Local) BadFormat(format, "a local offset needs the device zone");
                if (m_kind == DateTimeKind::Utc) out += 'Z';
                break;
            case 'z':
                BadFormat(format, "a zone offset needs the device zone");
            case '\'':
            case '"': {
                // Only the same quote character closes the text, so the other may stand inside it;
                // a backslash there is copied as is.
                const std::size_t close = format.find(ch, i + 1);
                if (close == std::string_view::npos) BadFormat(format, "an unclosed quote");
                out += format.substr(i + 1, close - i - 1);
                run = close - i + 1;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) BadFormat(format, "a '\\' at the end");
                out += format[i + 1];
                run = 2;
                break;
            case '%':
                // "%d" is the one-letter custom specifier "d", not the standard format.
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat(format, "a lone '%'");
                // Skips the percent sign alone; the next pass reads the specifier after it.
                run = 1;
                break;
            default:
                out.append(run, ch);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace engine
