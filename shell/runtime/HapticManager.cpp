/*
 * Keeps the vibration flag in the preference store and writes a log line for each kind of
 * feedback. The store is the only copy of the flag: the getter reads it every time, and the setter
 * compares against it before writing and raising the event.
 */
#include "shell/runtime/HapticManager.h"

#include "core/log/DebugEmpty.h"
#include "engine/io/PlayerPrefs.h"

namespace Zendra {

namespace {

const char* NameOf(HapticManager::NotificationFeedback feedback) {
    switch (feedback) {
        case HapticManager::NotificationFeedback::Success:
            return "Success";
        case HapticManager::NotificationFeedback::Warning:
            return "Warning";
        case HapticManager::NotificationFeedback::Error:
            return "Error";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "Unknown";
}

const char* NameOf(HapticManager::ImpactFeedback feedback) {
    switch (feedback) {
        case HapticManager::ImpactFeedback::Light:
            return "Light";
        case HapticManager::ImpactFeedback::Medium:
            return "Medium";
        case HapticManager::ImpactFeedback::Heavy:
            return "Heavy";
    }
    return "Unknown";
}

}  // namespace

bool HapticManager::isVibrationOn() {
    return engine::PlayerPrefs::GetInt(PREFS_KEY_VIBRATION, 1) > 0;
}

void HapticManager::setVibrationOn(bool value) {
    // An unset key reads as on, so passing true to a fresh store writes nothing and raises no
    // event, while false stores 0.
    if (value == isVibrationOn()) return;
    // Stored before the event, so a listener that calls isVibrationOn reads the new flag.
    engine::PlayerPrefs::SetInt(PREFS_KEY_VIBRATION, value ? 1 : 0);
    onVibration.Call(value);
}

void HapticManager::Notification(NotificationFeedback feedback) {
    Debug::LogFormat("HapticManager.Notification({0})", NameOf(feedback));
}

void HapticManager::Impact(ImpactFeedback feedback) {
    Debug::LogFormat("HapticManager.Impact({0})", NameOf(feedback));
}

void HapticManager::Selection() {
    Debug::Log("HapticManager.Selection()");
}

}  // namespace Zendra
