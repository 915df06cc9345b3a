/*
 * Turns texts into numbers and truth values by checking the shape by hand and converting only what
 * passed. The two whole-number forms share one template, the float form narrows what the double
 * form gives, and ToInt rests on the int form. Each TryParse clears its result before reading the
 * text, so a failure leaves zero or false there.
 */
#include "core/text/ParseString.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace Zendra {

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off a leading sign; true for a minus.
bool TakeSign(std::string_view& s) {
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        bool negative = s.front() == '-';
        s.remove_prefix(1);
        return negative;
    }
    return false;
}

template <class I>
bool ParseWhole(std::string_view s, I& result) {
    result = 0;
    s = Trim(s);
    bool negative = TakeSign(s);
    if (s.empty()) return false;
    for (char c : s)
        if (!IsDigit(c)) return false;
    // Accumulate towards the negative side, which has room for the type's lowest value.
    I value = 0;
    for (char c : s) {
        I digit = static_cast<I>(c - '0');
        // The division rounds towards zero, which makes the bound exact. For a 32-bit int at
        // -214748364, digit 8 gives the bound -214748364 and goes on to -2147483648, while digit 9
        // gives -214748363 and is refused before the multiplication can overflow.
        if (value < (std::numeric_limits<I>::min() + digit) / 10) return false;
        value = static_cast<I>(value * 10 - digit);
    }
    if (!negative) {
        // The lowest value has no positive counterpart: "-2147483648" fits a 32-bit int,
        // "2147483648" does not.
        if (value == std::numeric_limits<I>::min()) return false;
        value = static_cast<I>(-value);
    }
    result = value;
    return true;
}

}  // namespace

bool ParseString::TryParse(std::string_view s, int& result) {
    if (!CheckString(s, result)) return false;
    return ParseWhole(s, result);
}

bool ParseString::TryParse(std::string_view s, std::int64_t& result) {
    if (!CheckString(s, result)) return false;
    return ParseWhole(s, result);
}

bool ParseString::TryParse(std::string_view s, double& result) {
    result = 0;
    s = Trim(s);
    bool negative = TakeSign(s);
    // Check the shape first, dropping group separators, then let the library convert the digits.
    std::string digits;
    std::size_t i = 0;
    bool anyDigit = false;
    // A comma counts only after a digit, and group sizes are not checked: "1,2,34" gives 1234,
    // ",5" fails.
    while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && anyDigit))) {
        if (s[i] != ',') {
            digits += s[i];
            anyDigit = true;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        digits += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            digits += s[i++];
            anyDigit = true;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." go on, "." does not.
    if (!anyDigit) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        digits += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) digits += s[i++];
        bool exponentDigit = false;
        while (i < s.size() && IsDigit(s[i])) {
            digits += s[i++];
            exponentDigit = true;
        }
        if (!exponentDigit) return false;
    }
    if (i != s.size()) return false;
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A valid shape can still be out of range, as "1e999" is.
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    result = negative ? -value : value;
    return true;
}

bool ParseString::TryParse(std::string_view s, float& result) {
    result = 0;
    double value = 0;
    if (!TryParse(s, value)) return false;
    // 1e39 fits a double but not a float, and converting it would be undefined, so the range comes
    // first.
    if (std::fabs(value) > std::numeric_limits<float>::max()) return false;
    result = static_cast<float>(value);
    return true;
}

bool ParseString::TryParse(std::string_view s, bool& result) {
    result = false;
    s = Trim(s);
    auto equalsNoCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        return true;
    };
    if (equalsNoCase(s, "true")) {
        result = true;
        return true;
    }
    return equalsNoCase(s, "false");
}

int ParseString::ToInt(std::string_view s, int iDefault) {
    // A local takes the parse, because a failed TryParse leaves zero and not the default.
    int result = 0;
    return TryParse(s, result) ? result : iDefault;
}

}  // namespace Zendra
