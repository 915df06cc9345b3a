#pragma once
// A date-time stored preference with a change event: its ticks as a long entry ("!L") of the encrypted
// preference store. Only the ticks are kept; a date read back has no kind. Stored ticks outside the
// range of dates read as the cached value, with a log line.
#include <cstddef>
#include <string>

#include "core/storage/PrefsValue.h"
#include "engine/time/DateTime.h"

namespace Zendra {

struct PrefsDateTimeStorage {
    static engine::DateTime Read(const std::string& key, const engine::DateTime& fallback);
    static void Write(const std::string& key, const engine::DateTime& value);
    static bool Equal(const engine::DateTime& a, const engine::DateTime& b) { return a.Ticks() == b.Ticks(); }
    static int Compare(const engine::DateTime& a, const engine::DateTime& b);
    static std::size_t Hash(const engine::DateTime& value);
    static std::string ToString(const engine::DateTime& value) { return value.ToString(); }
};

class PrefsDateTime : public PrefsValue<engine::DateTime, PrefsDateTimeStorage> {
public:
    using PrefsValue::PrefsValue;
};

}  // namespace Zendra
