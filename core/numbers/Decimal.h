#pragma once
// A 128-bit decimal number as the platform's decimal type holds it: a 96-bit unsigned mantissa, a
// sign and a scale of 0..28 decimal places. Two values are equal when their numbers are (1.0 == 1.00),
// while each keeps its own scale. Only what the observable decimals need: equality, exact steps of one,
// conversions to the built-in numbers (which fail with std::overflow_error out of range) and text.
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace Zendra {

class Decimal {
public:
    static constexpr int MaxScale = 28;

    Decimal() = default;
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) Decimal(I value) {
        if constexpr (std::is_signed_v<I>) {
            m_negative = value < 0;
            // Through the unsigned type so that the smallest value negates without overflow.
            auto magnitude = static_cast<std::uint64_t>(value);
            m_low = m_negative ? ~magnitude + 1 : magnitude;
        } else {
            m_low = static_cast<std::uint64_t>(value);
        }
    }
    // `units` × 10^-`scale`; a scale outside 0..28 throws std::out_of_range.
    Decimal(std::int64_t units, int scale);
    // The raw form: mantissa `high`:`low` (96 bits), sign and scale; none for a scale outside 0..28.
    static std::optional<Decimal> FromParts(std::uint64_t low, std::uint32_t high, bool negative, int scale);

    static Decimal MaxValue() { return *FromParts(~std::uint64_t{0}, ~std::uint32_t{0}, false, 0); }
    static Decimal MinValue() { return *FromParts(~std::uint64_t{0}, ~std::uint32_t{0}, true, 0); }

    int scale() const { return m_scale; }
    bool isNegative() const { return m_negative && !isZero(); }
    bool isZero() const { return m_low == 0 && m_high == 0; }
    std::uint64_t low() const { return m_low; }
    std::uint32_t high() const { return m_high; }

    // Numeric equality: the scale does not count, nor the sign of a zero.
    bool operator==(const Decimal& other) const;

    // Add or subtract exactly one, keeping the scale; when the mantissa would leave 96 bits the scale
    // shrinks with rounding to even, as the platform's decimal does; past the range: std::overflow_error.
    Decimal& operator++();
    Decimal& operator--();

    explicit operator double() const;
    explicit operator float() const;
    explicit operator std::int64_t() const { return ToInteger<std::int64_t>(); }
    explicit operator std::uint64_t() const { return ToInteger<std::uint64_t>(); }
    explicit operator std::int32_t() const { return ToInteger<std::int32_t>(); }
    explicit operator std::uint32_t() const { return ToInteger<std::uint32_t>(); }
    explicit operator std::int16_t() const { return ToInteger<std::int16_t>(); }
    explicit operator std::uint16_t() const { return ToInteger<std::uint16_t>(); }
    explicit operator std::uint8_t() const { return ToInteger<std::uint8_t>(); }
    explicit operator std::int8_t() const { return ToInteger<std::int8_t>(); }

    // Invariant text with every decimal place of the scale ("1.00", "-0.5", "42").
    std::string ToString() const;

private:
    template <class I>
    I ToInteger() const {
        bool negative = false;
        std::uint64_t magnitude = 0;
        if (!Truncated(negative, magnitude)) ThrowOverflow();
        if (negative) {
            if constexpr (std::is_unsigned_v<I>) {
                ThrowOverflow();
            } else {
                // The smallest value of I has one more unit than the largest.
                auto limit = static_cast<std::uint64_t>(std::numeric_limits<I>::max()) + 1;
                if (magnitude > limit) ThrowOverflow();
                return static_cast<I>(~magnitude + 1);
            }
        }
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) ThrowOverflow();
        return static_cast<I>(magnitude);
    }
    // The integer part (toward zero); false when its magnitude does not fit 64 bits.
    bool Truncated(bool& negative, std::uint64_t& magnitude) const;
    [[noreturn]] static void ThrowOverflow();
    Decimal& Step(int delta);

    std::uint64_t m_low = 0;
    std::uint32_t m_high = 0;
    std::uint8_t m_scale = 0;
    bool m_negative = false;
};

}  // namespace Zendra
