#pragma once
// A long stored preference: a long entry ("!L") of the encrypted preference store with a change event.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/storage/PrefsValue.h"

namespace Zendra {

struct PrefsLongStorage {
    static std::int64_t Read(const std::string& key, std::int64_t fallback);
    static void Write(const std::string& key, std::int64_t value);
    static bool Equal(std::int64_t a, std::int64_t b) { return a == b; }
    static int Compare(std::int64_t a, std::int64_t b);
    static std::size_t Hash(std::int64_t value);
    static std::string ToString(std::int64_t value);
};

class PrefsLong : public PrefsValue<std::int64_t, PrefsLongStorage> {
public:
    using PrefsValue::PrefsValue;
};

}  // namespace Zendra
