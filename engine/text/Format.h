#pragma once
// Composite formats with numbered placeholders, as the platform's text formatting writes them:
// "{0}", "{1,5}", "{0:n0}", "{0:0.##}", "{0:D2}", "{{" and "}}" for braces. Texts are those of the
// invariant culture ("," groups, "." decimals). A number's default text is the shortest one that reads
// back as the same value ("0.1", "1E+20"); other formats write a double through 15 significant digits
// (a float through 7) and round that half away from zero, so 1.005 with "0.##" gives "1.01".
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One argument of a composite format: null, a truth value, an integer, a number or a text.
class FormatArg {
public:
    using Value = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : m_value(v) {}
    FormatArg(char v) : m_value(std::string(1, v)) {}
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
    FormatArg(I v) : m_bytes(static_cast<std::uint8_t>(sizeof(I))) {
        if constexpr (std::is_signed_v<I>)
            m_value = static_cast<std::int64_t>(v);
        else
            m_value = static_cast<std::uint64_t>(v);
    }
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E v) : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}
    FormatArg(float v) : m_value(v) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(const char* v) { if (v) m_value = std::string(v); }
    FormatArg(std::string_view v) : m_value(std::string(v)) {}
    FormatArg(const std::string& v) : m_value(v) {}
    FormatArg(std::string&& v) : m_value(std::move(v)) {}

    const Value& value() const { return m_value; }
    // The text of the argument with an optional format part ("n0", "0.##", "D2", "F1", "N2" and the like),
    // in the invariant culture. Numbers take standard formats (a letter and an optional precision up to 99)
    // and custom numeric formats; truth values, texts and null ignore the part. A format part that does
    // not fit the argument throws FormatError.
    std::string ToString(std::string_view formatPart = {}) const;

private:
    Value m_value;
    // Width in bytes of an integer argument: "X" writes a negative value in its own type's width.
    std::uint8_t m_bytes = 8;
};

// Fills `format` with `args`. A placeholder whose number has no argument, a malformed format, a
// placeholder number or width of a million or more, or a text of more than 16 MiB throws FormatError.
std::string Format(std::string_view format, const std::vector<FormatArg>& args);

template <class... A>
std::string FormatArgs(std::string_view format, A&&... args) {
    return Format(format, std::vector<FormatArg>{FormatArg(std::forward<A>(args))...});
}

struct FormatError : std::exception {
    explicit FormatError(std::string text) : m_text(std::move(text)) {}
    const char* what() const noexcept override { return m_text.c_str(); }
    std::string m_text;
};

}  // namespace engine
