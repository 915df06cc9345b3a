#pragma once
// Guarded parsing of texts into numbers and truth values. One convention throughout: optional white
// space (space, tab, CR, LF, VT, FF) around the text, an optional sign, "," groups digits and "."
// starts the decimals (the floating-point forms only). Nothing throws: a text that does not parse, or
// whose value is outside the type's range, gives false.
#include <cstdint>
#include <string_view>

namespace Zendra {

class ParseString {
public:
    // Sets result to T's default and answers whether there is any text at all.
    template <class T>
    static bool CheckString(std::string_view s, T& result) {
        result = T{};
        return !s.empty();
    }

    // Whole numbers: digits only, no group separators.
    static bool TryParse(std::string_view s, int& result);
    static bool TryParse(std::string_view s, std::int64_t& result);
    // Floating-point numbers: a fraction, an exponent and "," groups in the whole part are accepted.
    static bool TryParse(std::string_view s, double& result);
    static bool TryParse(std::string_view s, float& result);
    // "True" or "False" in any letter case.
    static bool TryParse(std::string_view s, bool& result);

    // iDefault for an empty text or one that does not parse.
    static int ToInt(std::string_view s, int iDefault);
};

}  // namespace Zendra
