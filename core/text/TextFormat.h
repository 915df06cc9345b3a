#pragma once
// Short number texts by a table of unit sizes ("1.23M", "2.5Trillion", "1.5만"), with the rounding
// direction and the number of decimals kept; and the grouped-digits text those short forms use.
#include <string>
#include <vector>

namespace Zendra {

class TextFormat {
public:
    struct Unit {
        double size = 0;
        std::string text;
    };

    TextFormat() = default;
    // `units` ascending by size.
    TextFormat(std::vector<Unit> units, int precision, bool ceil);

    // The value divided by the largest unit it reaches, cut to the precision (down, or up when
    // ceiling), grouped, followed by the unit's text; below every unit the value grouped as it is.
    std::string ToString(double value) const;

    // A whole value grouped without decimals; any other value grouped with argPrecision decimals,
    // rounded, and then without trailing decimal zeros (nor a trailing ".").
    static std::string ToStringWithComma(double argValue, int argPrecision);

    static const TextFormat& EnglishShort();
    static const TextFormat& English();
    static const TextFormat& EnglishNoFloat();
    static const TextFormat& Korean();

private:
    std::vector<Unit> m_arrUnits;
    int m_iPrecision = 2;
    bool m_bCeil = false;
};

}  // namespace Zendra
