/*
 * Passes the value straight to the long entries of EncryptPrefs and supplies the ordering, hash
 * and text that PrefsValue asks for.
 */
#include "core/storage/PrefsLong.h"

#include <functional>

#include "core/storage/EncryptPrefs.h"
#include "engine/text/Format.h"

namespace Zendra {

std::int64_t PrefsLongStorage::Read(const std::string& key, std::int64_t fallback) {
    return EncryptPrefs::GetLong(key, fallback);
}
void PrefsLongStorage::Write(const std::string& key, std::int64_t value) {
    EncryptPrefs::SetLong(key, value);
}
// Compares instead of subtracting, because a 64-bit difference such as 4294967296 would not fit
// the int result.
int PrefsLongStorage::Compare(std::int64_t a, std::int64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}
std::size_t PrefsLongStorage::Hash(std::int64_t value) {
    return std::hash<std::int64_t>{}(value);
}
std::string PrefsLongStorage::ToString(std::int64_t value) {
    return engine::FormatArg(value).ToString();
}

}  // namespace Zendra
