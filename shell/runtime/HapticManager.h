#pragma once
// The vibration on/off setting, kept in the plain preference store, and the haptic feedback operations,
// which only log: a platform vibration service may be put behind them.
#include <cstdint>
#include <vector>

#include "core/events/EventEx.h"

namespace Zendra {

class HapticManager {
public:
    static constexpr const char* PREFS_KEY_VIBRATION = "PREFS_KEY_VIBRATION";

    enum class NotificationFeedback { Success = 0, Warning = 1, Error = 2 };
    enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };

    // Raised with the new flag.
    static inline EventEx::Type<bool> onVibration;

    // The stored int, 1 when unset; on when above 0.
    static bool isVibrationOn();
    // Stores 1 or 0 and raises onVibration only when the flag changes.
    static void setVibrationOn(bool value);

    static void Notification(NotificationFeedback feedback);
    static void Impact(ImpactFeedback feedback);
    static void Selection();

    static bool IsSupport() { return false; }
    static void Vibrate(std::int64_t milliseconds) {}
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {}
    static void Cancel() {}
};

}  // namespace Zendra
