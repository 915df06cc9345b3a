#pragma once
// A number read from a settings file or from remote configuration, held to the range its reader allows.
// A value outside [low, high] (a NaN included) is replaced by the reader's default with an error log line
// naming the setting, so that no later conversion, sum or clock can overflow on what a file said.
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Log.h"

namespace engine {

template <class T>
requires std::is_arithmetic_v<T> std::string SettingText(T value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// `value` when low <= value <= high; else `fallback`, with a line "<setting> = <value> is outside
// [<low>, <high>], <fallback> is used". `setting` names the file and the member ("render.json m_iWidth").
template <class T>
requires std::is_arithmetic_v<T> T SettingInRange(T value, T low, T high, T fallback,
                                                  std::string_view setting) {
    if (value >= low && value <= high) return value;
    Log::Write(LogLevel::Error, std::string(setting) + " = " + SettingText(value) + " is outside [" +
                                    SettingText(low) + ", " + SettingText(high) + "], " +
                                    SettingText(fallback) + " is used");
    return fallback;
}

}  // namespace engine
