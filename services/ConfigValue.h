#pragma once
// One remote-configuration value as the service hands it out: a text with the place it came from
// (fetched and activated, a registered default, or nothing known for the key), readable as text, as a
// 64-bit integer or as a double. A read can fail; it then carries the reason as text.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace services {

// A read's value, or why there is none.
template <class T>
class ReadResult {
public:
    ReadResult(T value) : m_value(std::move(value)) {}
    static ReadResult Failure(std::string error) { return ReadResult(std::nullopt, std::move(error)); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const { return *m_value; }
    const std::string& error() const { return m_error; }

private:
    ReadResult(std::nullopt_t, std::string error) : m_error(std::move(error)) {}

    std::optional<T> m_value;
    std::string m_error;
};

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

class ConfigValue {
public:
    // A key the service knows nothing about.
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : m_text(std::move(text)), m_source(source) {}

    ValueSource source() const { return m_source; }

    // Every read of a key with no value fails.
    ReadResult<std::string> StringValue() const;
    // The whole text (blanks around it allowed) as a decimal 64-bit integer.
    ReadResult<std::int64_t> LongValue() const;
    // The whole text (blanks around it allowed) as a floating-point number.
    ReadResult<double> DoubleValue() const;

private:
    std::string m_text;
    ValueSource m_source = ValueSource::StaticValue;
};

// A default as the service keeps it: its text. Texts stay as they are, numbers are written in decimal
// (doubles so that they read back equal), truth values as "true" and "false".
class DefaultValue {
public:
    DefaultValue(std::string text) : m_text(std::move(text)) {}
    DefaultValue(const char* text) : m_text(text ? text : "") {}
    DefaultValue(bool value) : m_text(value ? "true" : "false") {}
    DefaultValue(int value) : m_text(std::to_string(value)) {}
    DefaultValue(long value) : m_text(std::to_string(value)) {}
    DefaultValue(long long value) : m_text(std::to_string(value)) {}
    DefaultValue(double value);

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace services
