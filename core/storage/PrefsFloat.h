#pragma once
// A float stored preference: a float entry ("!F") of the encrypted preference store with a change event.
// Equality is that of float, so NaN never equals itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/storage/PrefsValue.h"

namespace Zendra {

struct PrefsFloatStorage {
    static float Read(const std::string& key, float fallback);
    static void Write(const std::string& key, float value);
    static bool Equal(float a, float b) { return a == b; }
    static int Compare(float a, float b);
    static std::size_t Hash(float value);
    static std::string ToString(float value);
};

class PrefsFloat : public PrefsValue<float, PrefsFloatStorage> {
public:
    using PrefsValue::PrefsValue;
};

}  // namespace Zendra
