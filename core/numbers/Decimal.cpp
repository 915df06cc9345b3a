/*
 * Does the decimal arithmetic on a 128-bit integer joined from the stored 64 low and 32 high
 * mantissa bits. Equality, stepping, conversion and text all start from that joined value and the
 * power of ten given by the scale. Results are split back into the two fields only once they fit
 * 96 bits again.
 */
#include "core/numbers/Decimal.h"

#include <stdexcept>

namespace Zendra {

namespace {

__extension__ typedef unsigned __int128 Wide;
__extension__ typedef __int128 SignedWide;

constexpr Wide MaxMantissa = (Wide{1} << 96) - 1;

Wide Pow10(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The high part is widened before the shift; shifting a 32-bit value by 64 would be undefined.
Wide Mantissa(std::uint64_t low, std::uint32_t high) {
    return (Wide{high} << 64) | low;
}

// The same number with trailing zero places removed, so equal numbers get equal forms.
void Normalise(Wide& mantissa, int& scale) {
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
}

}  // namespace

// The one-argument constructor sets sign and mantissa, then the scale is added: units -5 with
// scale 1 is -0.5.
Decimal::Decimal(std::int64_t units, int scale) : Decimal(units) {
    if (scale < 0 || scale > MaxScale) throw std::out_of_range("decimal scale must lie in 0..28");
    m_scale = static_cast<std::uint8_t>(scale);
}

std::optional<Decimal> Decimal::FromParts(std::uint64_t low, std::uint32_t high, bool negative, int scale) {
    if (scale < 0 || scale > MaxScale) return std::nullopt;
    Decimal d;
    d.m_low = low;
    d.m_high = high;
    d.m_negative = negative;
    d.m_scale = static_cast<std::uint8_t>(scale);
    return d;
}

bool Decimal::operator==(const Decimal& other) const {
    // Zeros are settled before the signs are compared, so a negative zero equals a positive one.
    if (isZero() || other.isZero()) return isZero() && other.isZero();
    if (m_negative != other.m_negative) return false;
    Wide a = Mantissa(m_low, m_high), b = Mantissa(other.m_low, other.m_high);
    int sa = m_scale, sb = other.m_scale;
    Normalise(a, sa);
    Normalise(b, sb);
    return a == b && sa == sb;
}

Decimal& Decimal::operator++() {
    return Step(1);
}
Decimal& Decimal::operator--() {
    return Step(-1);
}

// One is 10^scale in mantissa units: 1.50 is 150 at scale 2, so a step up adds 100 and gives 2.50.
Decimal& Decimal::Step(int delta) {
    // 96 bits plus 10^28 (< 2^94) fit a signed 128-bit value with room to spare.
    auto magnitude = static_cast<SignedWide>(Mantissa(m_low, m_high));
    SignedWide value = m_negative ? -magnitude : magnitude;
    value += static_cast<SignedWide>(Pow10(m_scale)) * delta;
    bool negative = value < 0;
    Wide result = static_cast<Wide>(negative ? -value : value);
    int scale = m_scale;
    while (result > MaxMantissa) {
        if (scale == 0) ThrowOverflow();
        Wide quotient = result / 10, remainder = result % 10;
        // Halves go to the even neighbour: 7922816251426433759354395033.5 plus one needs a
        // mantissa ending in 345, too large for 96 bits, so the last 5 is dropped and the even
        // ...034 stays.
        if (remainder > 5 || (remainder == 5 && quotient % 2 == 1)) ++quotient;
        result = quotient;
        --scale;
    }
    m_low = static_cast<std::uint64_t>(result);
    m_high = static_cast<std::uint32_t>(result >> 64);
    m_negative = negative;
    m_scale = static_cast<std::uint8_t>(scale);
    return *this;
}

Decimal::operator double() const {
    long double value =
        static_cast<long double>(Mantissa(m_low, m_high)) / static_cast<long double>(Pow10(m_scale));
    return static_cast<double>(m_negative ? -value : value);
}

Decimal::operator float() const {
    return static_cast<float>(static_cast<double>(*this));
}

bool Decimal::Truncated(bool& negative, std::uint64_t& magnitude) const {
    Wide whole = Mantissa(m_low, m_high) / Pow10(m_scale);
    if (whole > Wide{~std::uint64_t{0}}) return false;
    magnitude = static_cast<std::uint64_t>(whole);
    // A fraction cut to zero loses its sign, so -0.5 converts to 0 even for unsigned targets,
    // where a negative value overflows.
    negative = m_negative && whole != 0;
    return true;
}

void Decimal::ThrowOverflow() {
    throw std::overflow_error("Value was either too large or too small for the target type.");
}

std::string Decimal::ToString() const {
    Wide mantissa = Mantissa(m_low, m_high);
    std::string digits;
    // The body runs at least once, so zero yields the digit "0".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(mantissa % 10)));
        mantissa /= 10;
    } while (mantissa != 0);
    if (m_scale > 0) {
        // Pads until one digit stands before the point: mantissa 5 at scale 2 becomes "005", then
        // "0.05".
        if (digits.size() <= m_scale) digits.insert(0, m_scale + 1 - digits.size(), '0');
        digits.insert(digits.size() - m_scale, 1, '.');
    }
    return isNegative() ? "-" + digits : digits;
}

}  // namespace Zendra
