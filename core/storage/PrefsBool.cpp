/*
 * Stores a truth value through the int entries of EncryptPrefs, with the two conversions of
 * PrefsBool applied on the way in and out.
 */
#include "core/storage/PrefsBool.h"

#include <functional>

#include "core/storage/EncryptPrefs.h"
#include "engine/text/Format.h"

namespace Zendra {

bool PrefsBoolStorage::Read(const std::string& key, bool fallback) {
    return PrefsBool::IntToBool(EncryptPrefs::GetInt(key, PrefsBool::BoolToInt(fallback)));
}
void PrefsBoolStorage::Write(const std::string& key, bool value) {
    EncryptPrefs::SetInt(key, PrefsBool::BoolToInt(value));
}
// False sorts before true: false against true gives 0 - 1 = -1, and equal values give 0.
int PrefsBoolStorage::Compare(bool a, bool b) {
    return static_cast<int>(a) - static_cast<int>(b);
}
std::size_t PrefsBoolStorage::Hash(bool value) {
    return std::hash<bool>{}(value);
}
std::string PrefsBoolStorage::ToString(bool value) {
    return engine::FormatArg(value).ToString();
}

}  // namespace Zendra
