#include "core/storage/PrefsFloat.h"

#include <cmath>
#include <functional>

#include "core/storage/EncryptPrefs.h"
#include "engine/text/Format.h"

namespace Zendra {

float PrefsFloatStorage::Read(const std::string& key, float fallback) {
    return EncryptPrefs::GetFloat(key, fallback);
}
void PrefsFloatStorage::Write(const std::string& key, float value) {
    EncryptPrefs::SetFloat(key, value);
}

// A total order as the platform's float comparison has it: NaN below every number and equal to itself.
int PrefsFloatStorage::Compare(float a, float b) {
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    return 1;
}

std::size_t PrefsFloatStorage::Hash(float value) {
    return std::hash<float>{}(value);
}
std::string PrefsFloatStorage::ToString(float value) {
    return engine::FormatArg(value).ToString();
}

}  // namespace Zendra
