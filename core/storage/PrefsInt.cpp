/*
 * Passes the value straight to the int entries of EncryptPrefs and supplies the ordering, hash and
 * text that PrefsValue asks for.
 */
#include "core/storage/PrefsInt.h"

#include <functional>

#include "core/storage/EncryptPrefs.h"
#include "engine/text/Format.h"

namespace Zendra {

std::int32_t PrefsIntStorage::Read(const std::string& key, std::int32_t fallback) {
    return EncryptPrefs::GetInt(key, fallback);
}
void PrefsIntStorage::Write(const std::string& key, std::int32_t value) {
    EncryptPrefs::SetInt(key, value);
}
// Compares instead of subtracting, since a difference such as -2147483648 - 1 would overflow.
int PrefsIntStorage::Compare(std::int32_t a, std::int32_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}
std::size_t PrefsIntStorage::Hash(std::int32_t value) {
    return std::hash<std::int32_t>{}(value);
}
std::string PrefsIntStorage::ToString(std::int32_t value) {
    return engine::FormatArg(value).ToString();
}

}  // namespace Zendra
