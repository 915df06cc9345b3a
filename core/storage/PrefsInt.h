#pragma once
// An int stored preference: an int entry ("!I") of the encrypted preference store with a change event.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/storage/PrefsValue.h"

namespace Zendra {

struct PrefsIntStorage {
    static std::int32_t Read(const std::string& key, std::int32_t fallback);
    static void Write(const std::string& key, std::int32_t value);
    static bool Equal(std::int32_t a, std::int32_t b) { return a == b; }
    static int Compare(std::int32_t a, std::int32_t b);
    static std::size_t Hash(std::int32_t value);
    static std::string ToString(std::int32_t value);
};

class PrefsInt : public PrefsValue<std::int32_t, PrefsIntStorage> {
public:
    using PrefsValue::PrefsValue;
};

}  // namespace Zendra
