/*
 * Keeps a date as its 64-bit tick count and works on that count alone when ordering and hashing.
 * Reading goes from the long entry through FromTicks, which decides whether the number is a date
 * at all.
 */
#include "core/storage/PrefsDateTime.h"

#include <cstdint>
#include <functional>
#include <optional>

#include "core/log/DebugEmpty.h"
#include "core/storage/EncryptPrefs.h"

namespace Zendra {

engine::DateTime PrefsDateTimeStorage::Read(const std::string& key, const engine::DateTime& fallback) {
    // The fallback goes in as ticks, so a missing entry comes back as a date rebuilt from them,
    // while ticks that are no date return the fallback object itself.
    const std::int64_t ticks = EncryptPrefs::GetLong(key, fallback.Ticks());
    const std::optional<engine::DateTime> value = engine::DateTime::FromTicks(ticks);
    if (!value) {
        Debug::LogErrorFormat("PrefsDateTime({0}) - stored ticks {1} are not a date; read as the default",
                              key, ticks);
        return fallback;
    }
    return *value;
}

void PrefsDateTimeStorage::Write(const std::string& key, const engine::DateTime& value) {
    EncryptPrefs::SetLong(key, value.Ticks());
}

int PrefsDateTimeStorage::Compare(const engine::DateTime& a, const engine::DateTime& b) {
    return a.Ticks() < b.Ticks() ? -1 : (a.Ticks() > b.Ticks() ? 1 : 0);
}

// Hashes the same ticks that Equal compares, so equal dates share a hash.
std::size_t PrefsDateTimeStorage::Hash(const engine::DateTime& value) {
    return std::hash<std::int64_t>{}(value.Ticks());
}

}  // namespace Zendra
