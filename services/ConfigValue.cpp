#include "services/ConfigValue.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace services {

namespace {

constexpr const char* kNoValue = "no value for the key";

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

template <class T>
ReadResult<T> Parse(std::string_view text, const char* what) {
    std::string_view number = Trim(text);
    // from_chars takes no plus sign; the platform's number reader does.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
    T value{};
    const char* end = number.data() + number.size();
    auto [at, error] = std::from_chars(number.data(), end, value);
    if (number.empty() || error != std::errc() || at != end) {
        std::string reason = "'" + std::string(text) + "' is not " + what;
        if (error == std::errc::result_out_of_range) reason += " (out of range)";
        return ReadResult<T>::Failure(std::move(reason));
    }
    return value;
}

}  // namespace

ReadResult<std::string> ConfigValue::StringValue() const {
    if (m_source == ValueSource::StaticValue) return ReadResult<std::string>::Failure(kNoValue);
    return m_text;
}

ReadResult<std::int64_t> ConfigValue::LongValue() const {
    if (m_source == ValueSource::StaticValue) return ReadResult<std::int64_t>::Failure(kNoValue);
    return Parse<std::int64_t>(m_text, "a 64-bit integer");
}

ReadResult<double> ConfigValue::DoubleValue() const {
    if (m_source == ValueSource::StaticValue) return ReadResult<double>::Failure(kNoValue);
    return Parse<double>(m_text, "a number");
}

DefaultValue::DefaultValue(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_text.assign(buffer, error == std::errc() ? end : buffer);
}

}  // namespace services
