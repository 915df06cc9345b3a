#pragma once
// How a duration is written as a countdown text: one numeric format per part (days, hours, minutes,
// seconds), the largest unit shown (larger parts fold into it), the smallest unit shown even when it is
// zero, and whether the seconds are rounded up. The presets are the texts the screens use.
#include <string>

namespace Zendra {

class TimeFormat {
public:
    enum class Unit : int { NONE = 0, SECOND = 1, MINUTE = 2, HOUR = 3, DAY = 4, FULL = 5 };

    // A min unit above the max unit is lowered to the max unit.
    TimeFormat(std::string szDays, std::string szHours, std::string szMinutes, std::string szSeconds,
               Unit unitMax, Unit unitMin, bool bCeilSeconds);

    // Numeric format texts: "0" a digit place ("00" pads to two), "#" an optional decimal after ".",
    // anything else copied ("0D " writes the number, "D" and a space).
    const std::string& days() const { return m_szDays; }
    const std::string& hours() const { return m_szHours; }
    const std::string& minutes() const { return m_szMinutes; }
    const std::string& seconds() const { return m_szSeconds; }
    Unit unitMax() const { return m_unitMax; }
    Unit unitMin() const { return m_unitMin; }
    bool ceilSeconds() const { return m_bCeilSeconds; }

    static const TimeFormat& Default();              // "1D 1:01:01"
    static const TimeFormat& DefaultHours();         // "25:05:00"
    static const TimeFormat& KoreanFullText();       // "1일 1시간 1분 1초"
    static const TimeFormat& KoreanFullTextMilli();  // "5.2초"
    static const TimeFormat& KoreanDay();            // "1일1:01:01"
    static const TimeFormat& KoreanDayMin();
    static const TimeFormat& EnglishFullText();       // "1d 1h 1m 1s"
    static const TimeFormat& EnglishFullTextMilli();  // "5.2s"

    // The full text of a language value: Korean for 0, English for every other value.
    static const TimeFormat& GetFullFormat(int argLanguage);
    static const TimeFormat& GetFullFormatMilli(int argLanguage);
    // The same for the current language.
    static const TimeFormat& GetFullFormat();
    static const TimeFormat& GetFullFormatMilli();

private:
    std::string m_szDays;
    std::string m_szHours;
    std::string m_szMinutes;
    std::string m_szSeconds;
    Unit m_unitMax;
    Unit m_unitMin;
    bool m_bCeilSeconds;
};

}  // namespace Zendra
