/*
 * Shortens a number by the largest unit it reaches and groups its digits. ToString picks the unit,
 * scales and cuts the value, then leaves the digits to ToStringWithComma, which also writes the
 * values below every unit. The presets are built on first use and shared as constants.
 */
#include "core/text/TextFormat.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/text/Format.h"

namespace Zendra {

namespace {

// The grouped form's decimals: a format part takes no sign and at most 99.
constexpr int kMaxDecimals = 99;

const std::vector<TextFormat::Unit>& englishShortUnits() {
    static const std::vector<TextFormat::Unit> units = {
        {1000, "K"}, {1000000, "M"}, {1e9, "B"}, {1e12, "Trillion"}, {1e15, "Quadrillion"}};
    return units;
}
const std::vector<TextFormat::Unit>& englishUnits() {
    // With nothing between these two sizes, 2.5e9 is written as "2,500M".
    static const std::vector<TextFormat::Unit> units = {{1000000, "M"}, {1e12, "Trillion"}};
    return units;
}
const std::vector<TextFormat::Unit>& koreanUnits() {
    static const std::vector<TextFormat::Unit> units = {
        {10000, "만"}, {1e8, "억"}, {1e12, "조"}, {1e16, "경"}};
    return units;
}

}  // namespace

TextFormat::TextFormat(std::vector<Unit> units, int precision, bool ceil)
    : m_arrUnits(std::move(units)), m_iPrecision(precision), m_bCeil(ceil) {}

std::string TextFormat::ToString(double value) const {
    double p = std::pow(10.0, m_iPrecision);
    const Unit* unit = nullptr;
    // Walked from the largest size down, so the first fit is the largest; this relies on the
    // ascending order. A negative value reaches no positive size and is written in full.
    for (auto it = m_arrUnits.rbegin(); it != m_arrUnits.rend(); ++it) {
        if (it->size == 1) break;  // a unit of one is no unit: the plain value follows
        if (it->size <= value) {
            unit = &*it;
            break;
        }
    }
    if (!unit) return ToStringWithComma(value, m_iPrecision);
    // The factor p carries the wanted decimals through the whole-number cut: 1234567 at precision
    // 2 gives 123.4567, cut to 123, then 1.23 and "1.23M".
    double x = p * value / unit->size;
    x = (m_bCeil ? std::ceil(x) : std::floor(x)) / p;
    return ToStringWithComma(x, m_iPrecision) + unit->text;
}

std::string TextFormat::ToStringWithComma(double argValue, int argPrecision) {
    if (argValue == std::floor(argValue)) return engine::FormatArg(argValue).ToString("n0");
    int decimals = argPrecision < 0 ? 0 : (argPrecision > kMaxDecimals ? kMaxDecimals : argPrecision);
    std::string text = engine::FormatArg(argValue).ToString("n" + std::to_string(decimals));
    // Without decimals a trailing zero belongs to the number: 119.6 at precision 0 is "120" and
    // must not become "12". With two decimals, 1.999 rounds to "2.00" and ends as "2".
    if (decimals > 0) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        while (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

const TextFormat& TextFormat::EnglishShort() {
    static const TextFormat format(englishShortUnits(), 2, false);
    return format;
}
const TextFormat& TextFormat::English() {
    static const TextFormat format(englishUnits(), 2, false);
    return format;
}
const TextFormat& TextFormat::EnglishNoFloat() {
    static const TextFormat format(englishUnits(), 0, false);
    return format;
}
const TextFormat& TextFormat::Korean() {
    static const TextFormat format(koreanUnits(), 1, false);
    return format;
}

}  // namespace Zendra
