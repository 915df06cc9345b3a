#pragma once
// A truth-valued stored preference with a change event. It is stored as an int entry ("!I") of the
// encrypted preference store, 1 or 0, and reads true for any int above 0.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/storage/PrefsValue.h"

namespace Zendra {

struct PrefsBoolStorage {
    static bool Read(const std::string& key, bool fallback);
    static void Write(const std::string& key, bool value);
    static bool Equal(bool a, bool b) { return a == b; }
    static int Compare(bool a, bool b);
    static std::size_t Hash(bool value);
    static std::string ToString(bool value);
};

class PrefsBool : public PrefsValue<bool, PrefsBoolStorage> {
public:
    using PrefsValue::PrefsValue;

    static bool IntToBool(int iValue) { return iValue > 0; }
    static int BoolToInt(bool bValue) { return bValue ? 1 : 0; }
};

}  // namespace Zendra
