/*
 * Fills the numbered placeholders of a text, writing each argument by its kind and its format
 * part. Format walks the text and hands each format part to FormatArg::ToString, which sends
 * numbers to IntegerText or FloatingText; there ParseStandard tells a letter format from a custom
 * one. Apart from plain integers, hexadecimal, NaN and infinities, numbers pass through Decimal:
 * built from the value, rounded on its decimal digits where the format asks for it, then laid out
 * by one of the text functions, which rely on its normalised form. Errors leave as a FormatError
 * thrown by Fail, so no partial text is returned.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// Floating-point values are first written to this many significant digits (the platform's habit for
// every format but the round-trip one); the format then rounds that decimal text half away from zero,
// which is why 1.005 with "0.##" gives 1.01.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
// Shortest round-trip texts switch to exponent form only beyond this many integer digits.
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatRoundTripDigits = 9;
constexpr int kMaxPrecision = 99;
// Placeholder numbers and widths stay below this, as the platform's formatter has them.
constexpr int kMaxIndexOrWidth = 1000000;
// Formats come from data (text tables), so a few bytes of placeholders must not ask for gigabytes.
constexpr std::size_t kMaxOutput = std::size_t{16} << 20;
// Several bytes long in UTF-8, so a switch on one char cannot match it; IsPerMille compares the
// whole run.
constexpr std::string_view kPerMille = "\xE2\x80\xB0";
constexpr std::string_view kCurrencySign = "\xC2\xA4";

[[noreturn]] void Fail(const std::string& text) {
    throw FormatError(text);
}

// A decimal number 0.d1d2d3... x 10^scale. No trailing zeros; no digits is zero, which has no sign.
struct Decimal {
    std::string digits;
    // The number of digits before the decimal point; zero or less puts the point in front of the
    // digits. 1200 is "12" with scale 4, 0.05 is "5" with scale -1.
    int scale = 0;
    bool negative = false;
};

void Normalize(Decimal& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) {
        // Zero has this one form, so a value such as -0.001 that rounds away at two decimals loses
        // its sign too and is written "0.00".
        n.scale = 0;
        n.negative = false;
    }
}

Decimal FromInteger(std::uint64_t magnitude, bool negative) {
    Decimal n;
    if (magnitude != 0) {
        n.digits = std::to_string(magnitude);
        // Taken before Normalize strips the trailing zeros, which leaves the scale alone: 1200
        // ends as "12" with scale 4.
        n.scale = static_cast<int>(n.digits.size());
        n.negative = negative;
    }
    Normalize(n);
    return n;
}

// Reads the "d.ddde+XX" text of std::to_chars' scientific form.
Decimal FromScientificText(std::string_view text, bool negative) {
    Decimal n;
    const auto e = text.find('e');
    // The mantissa is one digit, then the point and the rest when there are more.
    const std::string_view mantissa = text.substr(0, e);
    n.digits.assign(mantissa.substr(0, 1));
    if (mantissa.size() > 2) n.digits.append(mantissa.substr(2));
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // std::from_chars accepts a leading '-' but not a '+'.
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    // The text has one digit before the point and Decimal has none, hence one more: "1.25e+02"
    // becomes "125" with scale 3.
    n.scale = exponent + 1;
    n.negative = negative;
    Normalize(n);
    return n;
}

// `significant` digits correctly rounded; 0 asks for the shortest text that reads back as the value.
Decimal FromDouble(double value, int significant) {
    // Negative zero compares equal to 0 as well, so it is written without a sign.
    if (value == 0) return {};
    // The longest request is "E99": 100 significant digits, which with the point and an exponent
    // such as "e+308" take 106 characters, so the conversion always fits and its error code is not
    // looked at.
    char buffer[160];
    const double magnitude = std::fabs(value);
    const auto result = significant > 0 ? std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                                        std::chars_format::scientific, significant - 1)
                                        : std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                                        std::chars_format::scientific);
    return FromScientificText(std::string_view(buffer, result.ptr - buffer), std::signbit(value));
}

// Must work on the float itself: the shortest text for 0.1f is "0.1", but the same value widened
// to double needs many more digits to read back exactly.
Decimal FromFloatShortest(float value) {
    if (value == 0) return {};
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return FromScientificText(std::string_view(buffer, result.ptr - buffer), std::signbit(value));
}

// Keeps the first `pos` digits, rounding half away from zero on the digit after them.
void Round(Decimal& n, int pos) {
    const int length = static_cast<int>(n.digits.size());
    int i = std::clamp(pos, 0, length);
    // A position outside the digits rounds nothing up: past the end there is nothing to drop, and
    // below zero the value is less than a tenth of the last kept place, so it becomes zero.
    if (i == pos && i < length && n.digits[i] >= '5') {
        while (i > 0 && n.digits[i - 1] == '9') --i;
        // The run of nines just passed is cut off by the resize, since those places are now zero:
        // "1995" kept to 3 digits becomes "2".
        if (i > 0) {
            ++n.digits[i - 1];
        } else {
            // Every kept digit was a nine, or none was kept, so the carry makes a new leading 1:
            // 9.99 to one digit is "1" with scale 2, that is 10, and 0.005 to two decimals is
            // 0.01.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    }
    n.digits.resize(i);
    Normalize(n);
}

// Positions outside the stored digits read as '0'. This gives back the trailing zeros that
// Normalize strips and, for negative indexes, the zeros between the point and the first digit.
char DigitAt(const Decimal& n, int index) {
    return index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[index] : '0';
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool positiveSign) {
    out += letter;
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (positiveSign) {
        out += '+';
    }
    const std::string digits = std::to_string(exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// Integer part (grouped by thousands when asked) and `decimals` fraction digits of a rounded number.
void AppendFixed(std::string& out, const Decimal& n, int decimals, bool grouped) {
    if (n.scale > 0) {
        for (int k = 0; k < n.scale; ++k) {
            out += DigitAt(n, k);
            // Integer digits still to come; a comma follows when they form whole groups of three,
            // so 1234 gets one after the 1.
            const int left = n.scale - 1 - k;
            if (grouped && left > 0 && left % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // For 0.05 (scale -1) the indexes are -1 and 0, giving '0' and then '5'.
        for (int j = 0; j < decimals; ++j) out += DigitAt(n, n.scale + j);
    }
}

std::string GeneralText(const Decimal& n, int maxDigits, char exponentLetter) {
    std::string out = n.negative ? "-" : "";
    int digPos = n.scale;
    bool scientific = false;
    // Exponent form starts when the integer part has more digits than allowed or when four or more
    // zeros follow the point: 0.0001 (scale -3) stays fixed, 0.00001 (scale -4) becomes "1E-05".
    if (digPos > maxDigits || digPos < -3) {
        // The mantissa gets one integer digit; the exponent below is therefore scale - 1.
        digPos = 1;
        scientific = true;
    }
    std::size_t next = 0;
    if (digPos > 0) {
        do {
            // Places beyond the stored digits are the stripped zeros: "12" with scale 4 gives
            // "1200".
            out += next < n.digits.size() ? n.digits[next++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (next < n.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        while (next < n.digits.size()) out += n.digits[next++];
    }
    if (scientific) AppendExponent(out, n.scale - 1, exponentLetter, 2, true);
    return out;
}

// `n` already rounded to precision + 1 significant digits.
std::string ScientificText(const Decimal& n, int precision, char exponentLetter) {
    std::string out = n.negative ? "-" : "";
    out += DigitAt(n, 0);
    if (precision > 0) out += '.';
    for (int i = 1; i <= precision; ++i) out += DigitAt(n, i);
    // Zero has scale 0, which would give the exponent -1, so it is handled apart.
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, exponentLetter, 3, true);
    return out;
}

// "F", "N", "P" and "C": a fixed number of decimals (2 unless given) after rounding half away from zero.
std::string FixedFamilyText(char upper, int precision, Decimal n) {
    if (precision < 0) precision = 2;
    // Percent is a shift of the decimal point, done before rounding so that the decimals count on
    // the shown number: 0.125 with "P1" gives "12.5 %". Zero must keep scale 0.
    if (upper == 'P' && !n.digits.empty()) n.scale += 2;
    // Keeps the integer digits plus the decimals. It has to come before the sign is looked at,
    // because a number that rounds to zero is no longer negative.
    Round(n, n.scale + precision);
    std::string out;
    switch (upper) {
        case 'F':
            if (n.negative) out += '-';
            AppendFixed(out, n, precision, false);
            break;
        case 'N':
            if (n.negative) out += '-';
            AppendFixed(out, n, precision, true);
            break;
        case 'P':
            if (n.negative) out += '-';
            AppendFixed(out, n, precision, true);
            out += " %";
            break;
        default:  // 'C'
            // Here parentheses mark a negative amount in place of a minus sign.
            if (n.negative) out += '(';
            out += kCurrencySign;
            AppendFixed(out, n, precision, true);
            if (n.negative) out += ')';
            break;
    }
    return out;
}

bool IsPerMille(std::string_view format, std::size_t at) {
    // substr stops at the end of the format, so a sequence cut short there simply does not match.
    return format.substr(at, kPerMille.size()) == kPerMille;
}

// The start of section 0 (positive), 1 (negative) or 2 (zero) of a ";"-separated custom format; a
// missing or empty section falls back to the first.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        // Quoted and escaped characters are passed over as CustomText passes over them, so a ';'
        // within them does not end a section.
        if (ch == '\'' || ch == '"') {
            while (src < format.size() && format[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < format.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            // Another ';' or the end of the format right here means an empty section, which falls
            // back to the first.
            if (src < format.size() && format[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// Custom numeric formats: "0" a digit place, "#" an optional digit, "." the decimal point, "," grouping
// (or, right before the point, division by 1000), "%" and per mille, "E+0" exponents, quotes and "\"
// for literal text, ";" sections; every other character is copied.
std::string CustomText(Decimal n, std::string_view format) {
    // Chosen by the value before rounding; the loop below changes it if the value rounds to zero.
    std::size_t section = FindSection(format, n.digits.empty() ? 2 : (n.negative ? 1 : 0));
    int digitCount = 0, decimalPos = -1, firstDigit = INT_MAX, lastDigit = 0;
    bool scientific = false, thousandSeps = false;
    // Measures the section, then scales and rounds the number. It runs a second time only when the
    // number becomes zero and the zero section is another one; the digits are then empty, so that
    // pass changes no value and always ends the loop.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1, thousandCount = 0, scaleAdjust = 0;
        std::size_t src = section;
        while (src < format.size() && format[src] != ';') {
            const char ch = format[src++];
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    // Place numbers of the first '0' and just past the last one. Zeros are forced
                    // between them, even on a '#': in "0.#0" both decimals are always written.
                    if (firstDigit == INT_MAX) firstDigit = digitCount;
                    lastDigit = ++digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma before the first digit place or after the point has no meaning and
                    // is ignored.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Commas side by side are counted together. If a digit place came in
                            // between, the earlier comma stood inside the number and so meant
                            // grouping.
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < format.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                         format[src + 1] == '0')) {
                        // The zeros after the letter set the exponent's width, so they are skipped
                        // here and not counted as digit places. The increment comes first to step
                        // over the sign, or over the first zero when there is no sign.
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(format, src - 1)) {
                        scaleAdjust += 3;
                        // src already stands after the first byte of the sequence.
                        src += kPerMille.size() - 1;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point divide by 1000 each: "0,," shows 1234567 as "1".
            // Commas further left ask for grouping.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            // With an exponent each place takes one significant digit. Otherwise the integer
            // digits are kept, however many, plus one for each place after the point: 1234.567
            // with "0.00" keeps 4 + 3 - 1 = 6 digits.
            Round(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
            if (n.digits.empty()) {
                // Rounded to zero: the zero section (or the first) writes it, without a sign.
                const std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        }
        break;
    }

    // From here both count from the decimal point: firstDigit is how many integer places must be
    // filled, lastDigit minus the number of forced decimals. "#,##0.00" gives 1 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        // The mantissa fills the places from its first digit and the exponent makes up the rest:
        // 1234.5 with "0.00E+00" gives "1.23E+03".
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the place being written, counted down to 0 at the point. adjust is how many
        // integer digits exceed the places, or when negative how many places come before the first
        // stored digit.
        digPos = std::max(n.scale, decimalPos);
        adjust = n.scale - decimalPos;
    }
    // Digit counts to the right of each comma, smallest first, so they are used from the back:
    // 1234567 gives 3 and 6, and the first comma falls after the 1, at digPos 7.
    std::vector<int> separatorAt;
    if (thousandSeps)
        for (int total = 3; digPos > total; total += 3) separatorAt.push_back(total);
    int separatorIndex = static_cast<int>(separatorAt.size()) - 1;

    std::string out;
    // A section chosen for negative numbers supplies its own sign or brackets, so the minus
    // appears only with the first section.
    if (n.negative && section == 0) out += '-';
    std::size_t next = 0;
    const std::size_t count = n.digits.size();
    auto group = [&] {
        // Called after a digit is written and before digPos moves on, hence the + 1.
        if (thousandSeps && digPos > 1 && separatorIndex >= 0 && digPos == separatorAt[separatorIndex] + 1) {
            out += ',';
            --separatorIndex;
        }
    };
    bool decimalWritten = false;
    std::size_t src = section;
    while (src < format.size() && format[src] != ';') {
        const char ch = format[src++];
        // '.' is included because a format such as ".00" has no integer place to take the digits
        // of 12.5.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than places: the first place writes them all.
            for (; adjust > 0; --adjust, --digPos) {
                out += next < count ? n.digits[next++] : '0';
                group();
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit;
                // The number has not begun yet at this place: 5 with "000" starts with adjust -2,
                // so two places write '0' and the third writes the 5. A place outside the forced
                // range writes nothing.
                if (adjust < 0) {
                    ++adjust;
                    digit = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros go on only as far as the last '0' of the
                    // format: 1.5 gives "1.50" with "0.00" but "1.5" with "0.##".
                    digit = next < count ? n.digits[next++] : (digPos > lastDigit ? '0' : '\0');
                }
                if (digit != '\0') {
                    out += digit;
                    group();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point is left out when no decimal would follow it: 5 with "0.##" is "5".
                if (lastDigit < 0 || (decimalPos < digitCount && next < count)) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case '%':
                out += '%';
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out += format[src++];
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out += format[src++];
                break;
            case 'E':
            case 'e': {
                // Reached when no exponent is due, as after the first one has been written. The
                // sign and zeros are copied along as text, because the zeros must not be taken for
                // digit places.
                if (!scientific) {
                    out += ch;
                    if (src < format.size() && (format[src] == '+' || format[src] == '-'))
                        out += format[src++];
                    while (src < format.size() && format[src] == '0') out += format[src++];
                    break;
                }
                bool positiveSign = false;
                int zeros = 0;
                if (src < format.size() && format[src] == '0') {
                    // The loop below steps over this zero before it counts, so it is counted here;
                    // after a sign that step lands on the first zero instead.
                    ++zeros;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    positiveSign = true;
                } else if (!(src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0')) {
                    out += ch;
                    break;
                }
                while (++src < format.size() && format[src] == '0') ++zeros;
                // The mantissa took decimalPos integer digits, so 1234.5 (scale 4) with one such
                // place has the exponent 3. Zero gets exponent 0.
                AppendExponent(out, n.digits.empty() ? 0 : n.scale - decimalPos, ch, std::min(zeros, 10),
                               positiveSign);
                scientific = false;
                break;
            }
            default:
                if (IsPerMille(format, src - 1)) {
                    out += kPerMille;
                    src += kPerMille.size() - 1;
                } else {
                    out += ch;
                }
                break;
        }
    }
    return out;
}

// A standard format is a letter and an optional precision; anything else is a custom format.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    if (format.empty()) {
        letter = 'G';
        // -1 stands for no precision given, which each letter treats differently from an explicit
        // 0.
        precision = -1;
        return true;
    }
    const char c = format[0];
    // A format that starts with anything but a letter, such as "0.00", is custom; so is a letter
    // followed by more than digits, such as "E+0".
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    const std::string_view rest = format.substr(1);
    if (!std::all_of(rest.begin(), rest.end(), [](char d) { return d >= '0' && d <= '9'; })) return false;
    letter = c;
    precision = -1;
    if (!rest.empty()) {
        // Leading zeros do not count, so "F007" means 7. For zeros alone the search finds nothing
        // and min turns that into an empty rest, precision 0.
        const std::string_view trimmed = rest.substr(std::min(rest.find_first_not_of('0'), rest.size()));
        // Refusing longer numbers before they are added up also keeps precision from overflowing.
        if (trimmed.size() > 2) Fail("Format precision above 99 in \"" + std::string(format) + "\"");
        precision = 0;
        for (char d : trimmed) precision = precision * 10 + (d - '0');
    }
    if (precision > kMaxPrecision) Fail("Format precision above 99 in \"" + std::string(format) + "\"");
    return true;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char ExponentLetter(char letter) {
    return letter >= 'a' && letter <= 'z' ? 'e' : 'E';
}

[[noreturn]] void FailSpecifier(std::string_view format, const char* kind) {
    Fail("Format specifier \"" + std::string(format) + "\" is invalid for " + kind);
}

// magnitude and negative serve the decimal forms; bits is the two's complement pattern and bytes
// the width of the type, both used only for hexadecimal.
std::string IntegerText(std::uint64_t magnitude, bool negative, std::uint64_t bits, int bytes,
                        std::string_view format) {
    char letter;
    int precision;
    if (!ParseStandard(format, letter, precision))
        return CustomText(FromInteger(magnitude, negative), format);
    const char upper = Upper(letter);
    if (upper == 'D' || (upper == 'G' && precision < 1)) {
        std::string digits = std::to_string(magnitude);
        // Pads the digits before the sign is added, so -5 with "D3" is "-005".
        if (upper == 'D' && precision > static_cast<int>(digits.size()))
            digits.insert(0, precision - digits.size(), '0');
        return negative ? "-" + digits : digits;
    }
    if (upper == 'X') {
        // Cuts a sign-extended value back to its own width, so that -1 in four bytes is "ffffffff"
        // with "x". Eight bytes must skip this, since a shift by 64 bits is undefined.
        if (bytes < 8) bits &= (std::uint64_t{1} << (8 * bytes)) - 1;
        const char* hex = letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        std::string out;
        // A do loop, so that zero still gives one digit.
        do {
            out.insert(out.begin(), hex[bits & 0xF]);
            bits >>= 4;
        } while (bits != 0);
        if (precision > static_cast<int>(out.size())) out.insert(0, precision - out.size(), '0');
        return out;
    }
    Decimal n = FromInteger(magnitude, negative);
    switch (upper) {
        case 'G':
            // 1234 with "G2" is rounded to "12" and, having four integer digits where two are
            // allowed, comes out as "1.2E+03".
            Round(n, precision);
            return GeneralText(n, precision, ExponentLetter(letter));
        case 'E':
            if (precision < 0) precision = 6;
            Round(n, precision + 1);
            return ScientificText(n, precision, ExponentLetter(letter));
        case 'F':
        case 'N':
        case 'P':
        case 'C':
            return FixedFamilyText(upper, precision, n);
        default:
            FailSpecifier(format, "an integer");
    }
}

// value holds a float exactly when single is set, and single then picks the float's digit counts.
// NaN and the infinities have fixed texts whatever the format, so even an invalid format passes
// for them.
std::string FloatingText(double value, bool single, std::string_view format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const int baseDigits = single ? kFloatDigits : kDoubleDigits;
    // `significant` digits: from the base digits when that many are enough, else straight from the value.
    auto significantDigits = [&](int significant) {
        // Up to the base digits the number is rounded twice, first by to_chars and then half away
        // from zero, so 1.005 with "E2" gives "1.01E+000" although the stored double lies just
        // below 1.005.
        if (significant > baseDigits) return FromDouble(value, significant);
        Decimal n = FromDouble(value, baseDigits);
        Round(n, significant);
        return n;
    };
    char letter;
    int precision;
    if (!ParseStandard(format, letter, precision)) return CustomText(FromDouble(value, baseDigits), format);
    const char upper = Upper(letter);
    switch (upper) {
        case 'R':
        case 'G': {
            // "R" ignores a precision, and "G0" means the same as "G".
            if (upper == 'G' && precision > 0)
                return GeneralText(significantDigits(precision), precision, ExponentLetter(letter));
            // The cast loses nothing, as the value came from a float.
            const Decimal n = single ? FromFloatShortest(static_cast<float>(value)) : FromDouble(value, 0);
            const int maxDigits = std::max(static_cast<int>(n.digits.size()),
                                           single ? kFloatRoundTripDigits : kDoubleRoundTripDigits);
            return GeneralText(n, maxDigits, ExponentLetter(letter));
        }
        case 'E':
            if (precision < 0) precision = 6;
            return ScientificText(significantDigits(precision + 1), precision, ExponentLetter(letter));
        case 'F':
        case 'N':
        case 'P':
        case 'C':
            // Works on the base digits whatever the precision, so decimals beyond them are zeros.
            return FixedFamilyText(upper, precision, FromDouble(value, baseDigits));
        default:
            FailSpecifier(format, "a floating-point number");
    }
}

// Joins several lambdas into one object whose call operators overload each other, so that
// std::visit picks one by the type held.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Width of a text in characters, counting a UTF-8 sequence once.
std::size_t CharacterCount(std::string_view text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so counting the others counts each
    // sequence at its first byte.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// The format part affects numbers only; a truth value, a text and an empty argument ignore it.
std::string FormatArg::ToString(std::string_view formatPart) const {
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](bool v) { return std::string(v ? "True" : "False"); },
                          [&](std::int64_t v) {
                              const std::uint64_t bits = static_cast<std::uint64_t>(v);
                              // Negated as unsigned, because the smallest 64-bit value has no
                              // positive counterpart and negating it as signed would overflow.
                              const std::uint64_t magnitude = v < 0 ? ~bits + 1 : bits;
                              return IntegerText(magnitude, v < 0, bits, m_bytes, formatPart);
                          },
                          [&](std::uint64_t v) { return IntegerText(v, false, v, m_bytes, formatPart); },
                          [&](float v) { return FloatingText(v, true, formatPart); },
                          [&](double v) { return FloatingText(v, false, formatPart); },
                          [](const std::string& v) { return v; },
                      },
                      m_value);
}

std::string Format(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const std::size_t length = format.size();
    std::size_t pos = 0;
    // Fail throws, so nothing after a call to this runs; the checks below rely on that before they
    // read format[pos].
    auto fail = [&](const char* what) -> void {
        Fail(std::string(what) + " in the format \"" + std::string(format) + "\"");
    };
    while (true) {
        while (pos < length) {
            const char ch = format[pos++];
            if (ch == '}') {
                if (pos < length && format[pos] == '}')
                    ++pos;
                else
                    fail("A lone '}'");
            } else if (ch == '{') {
                if (pos < length && format[pos] == '{') {
                    ++pos;
                } else {
                    // Steps back so that the outer loop finds the '{' at pos and can tell it from
                    // the end of the text.
                    --pos;
                    break;
                }
            }
            out += ch;
        }
        if (pos == length) break;

        ++pos;  // the '{'
        if (pos == length || format[pos] < '0' || format[pos] > '9') fail("A placeholder without a number");
        int index = 0;
        char ch = format[pos];
        do {
            // The loop's bound stops a long run of digits before the int can overflow; the check
            // after it then reports the number.
            index = index * 10 + (ch - '0');
            if (++pos == length) fail("An unclosed placeholder");
            ch = format[pos];
        } while (ch >= '0' && ch <= '9' && index < kMaxIndexOrWidth);
        if (index >= kMaxIndexOrWidth) fail("A placeholder number of a million or more");
        if (index >= static_cast<int>(args.size())) fail("A placeholder number without an argument");

        while (pos < length && (ch = format[pos]) == ' ') ++pos;
        bool leftAlign = false;
        int width = 0;
        if (ch == ',') {
            ++pos;
            while (pos < length && format[pos] == ' ') ++pos;
            if (pos == length) fail("An unclosed placeholder");
            ch = format[pos];
            if (ch == '-') {
                leftAlign = true;
                if (++pos == length) fail("An unclosed placeholder");
                ch = format[pos];
            }
            if (ch < '0' || ch > '9') fail("An alignment without a width");
            do {
                width = width * 10 + (ch - '0');
                if (++pos == length) fail("An unclosed placeholder");
                ch = format[pos];
            } while (ch >= '0' && ch <= '9' && width < kMaxIndexOrWidth);
            if (width >= kMaxIndexOrWidth) fail("A width of a million or more");
        }
        while (pos < length && (ch = format[pos]) == ' ') ++pos;

        std::string_view itemFormat;
        // If the text ended within the blanks, ch is still a blank and the last branch reports it.
        if (ch == ':') {
            const std::size_t start = ++pos;
            while (true) {
                if (pos == length) fail("An unclosed placeholder");
                ch = format[pos];
                // The first '}' ends the format part, so a doubled brace is no escape here, unlike
                // in the surrounding text.
                if (ch == '}') break;
                if (ch == '{') fail("A '{' inside a format part");
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        } else if (ch != '}') {
            fail("A malformed placeholder");
        }
        ++pos;  // the '}'

        const std::string text = args[index].ToString(itemFormat);
        const std::size_t shown = CharacterCount(text);
        const std::size_t pad = static_cast<std::size_t>(width) > shown ? width - shown : 0;
        // Checked before anything is appended, so a large width fails without the padding being
        // allocated.
        if (out.size() + pad + text.size() > kMaxOutput) fail("A text of more than 16 MiB");
        if (!leftAlign) out.append(pad, ' ');
        out += text;
        if (leftAlign) out.append(pad, ' ');
    }
    // Catches literal text after the last placeholder, which the check in the loop does not see.
    if (out.size() > kMaxOutput) fail("A text of more than 16 MiB");
    return out;
}

}  // namespace engine
