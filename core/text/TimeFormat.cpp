/*
 * Holds the preset countdown formats and chooses between them by language. Each preset is one
 * constant object, built at its first call and shared afterwards. The overloads without an
 * argument ask StringLocalizer for the language at each call, so a caller that keeps the returned
 * reference stays with the old language's format after a change.
 */
#include "core/text/TimeFormat.h"

#include <utility>

#include "core/text/StringLocalizer.h"

namespace Zendra {

// The min limit compares the parameters, so it does not depend on member order, and it relies on
// Unit values rising with size: max HOUR with min DAY gives HOUR for both.
TimeFormat::TimeFormat(std::string szDays, std::string szHours, std::string szMinutes, std::string szSeconds,
                       Unit unitMax, Unit unitMin, bool bCeilSeconds)
    : m_szDays(std::move(szDays)),
      m_szHours(std::move(szHours)),
      m_szMinutes(std::move(szMinutes)),
      m_szSeconds(std::move(szSeconds)),
      m_unitMax(unitMax),
      m_unitMin(unitMin > unitMax ? unitMax : unitMin),
      m_bCeilSeconds(bCeilSeconds) {}

const TimeFormat& TimeFormat::Default() {
    static const TimeFormat format("0D ", "0:", "00:", "00", Unit::DAY, Unit::SECOND, true);
    return format;
}

const TimeFormat& TimeFormat::DefaultHours() {
    // HOUR as the largest unit folds days into hours, so one day, one hour and five minutes reads
    // "25:05:00".
    static const TimeFormat format("0D ", "0:", "00:", "00", Unit::HOUR, Unit::MINUTE, true);
    return format;
}

const TimeFormat& TimeFormat::KoreanFullText() {
    static const TimeFormat format("0일", " 0시간", " 0분", " 0초", Unit::FULL, Unit::NONE, true);
    return format;
}

const TimeFormat& TimeFormat::KoreanFullTextMilli() {
    // Seconds are not rounded up here, since a whole number would leave ".#" nothing to show.
    static const TimeFormat format("0일", "0시간", "0분", "0.#초", Unit::FULL, Unit::NONE, false);
    return format;
}

const TimeFormat& TimeFormat::KoreanDay() {
    static const TimeFormat format("0일", "0:", "00:", "00", Unit::DAY, Unit::SECOND, true);
    return format;
}

const TimeFormat& TimeFormat::KoreanDayMin() {
    static const TimeFormat format("0일", "0:", "00:", "00", Unit::DAY, Unit::MINUTE, true);
    return format;
}

const TimeFormat& TimeFormat::EnglishFullText() {
    static const TimeFormat format("0d", " 0h", " 0m", " 0s", Unit::FULL, Unit::NONE, true);
    return format;
}

const TimeFormat& TimeFormat::EnglishFullTextMilli() {
    static const TimeFormat format("0d", " 0h", " 0m", " 0.#s", Unit::FULL, Unit::NONE, false);
    return format;
}

const TimeFormat& TimeFormat::GetFullFormat(int argLanguage) {
    return argLanguage == 0 ? KoreanFullText() : EnglishFullText();
}

const TimeFormat& TimeFormat::GetFullFormatMilli(int argLanguage) {
    return argLanguage == 0 ? KoreanFullTextMilli() : EnglishFullTextMilli();
}

const TimeFormat& TimeFormat::GetFullFormat() {
    return GetFullFormat(static_cast<int>(StringLocalizer::currentLanguage()));
}

const TimeFormat& TimeFormat::GetFullFormatMilli() {
    return GetFullFormatMilli(static_cast<int>(StringLocalizer::currentLanguage()));
}

}  // namespace Zendra
