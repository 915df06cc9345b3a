/*
 * Holds the display settings in one process-wide state that the static accessors read and write.
 * Setters refuse or clamp some values and store others as given. The size kept here is also what
 * `Screen` reads, so a new resolution and a reset both pass on to it.
 */
#include "engine/device/DisplaySettings.h"

#include <algorithm>
#include <utility>

#include "engine/device/Screen.h"

namespace engine {

namespace {

std::vector<std::string> DefaultQualityNames() {
    return {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
}

struct State {
    std::vector<std::string> qualityNames = DefaultQualityNames();
    int qualityLevel = 5;
    int vSyncCount = 0;
    int targetFrameRate = -1;
    int screenWidth = 0;
    int screenHeight = 0;
    bool fullScreen = true;
    int sleepTimeout = DisplaySettings::SystemSetting;
};

// Built on first use, so the defaults are there even for a caller that runs during static
// initialisation.
State& S() {
    static State state;
    return state;
}

}  // namespace

const std::vector<std::string>& DisplaySettings::qualityNames() {
    return S().qualityNames;
}

bool DisplaySettings::SetQualityNames(std::vector<std::string> names) {
    if (names.empty()) return false;
    S().qualityNames = std::move(names);
    // Keeps the index valid for the new list: level 5 with three names becomes 2.
    S().qualityLevel = std::min(S().qualityLevel, static_cast<int>(S().qualityNames.size()) - 1);
    return true;
}

int DisplaySettings::qualityLevel() {
    return S().qualityLevel;
}

bool DisplaySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= static_cast<int>(S().qualityNames.size())) return false;
    S().qualityLevel = index;
    return true;
}

int DisplaySettings::vSyncCount() {
    return S().vSyncCount;
}

void DisplaySettings::setVSyncCount(int count) {
    S().vSyncCount = std::clamp(count, 0, 4);
}

int DisplaySettings::targetFrameRate() {
    return S().targetFrameRate;
}

void DisplaySettings::setTargetFrameRate(int frameRate) {
    S().targetFrameRate = frameRate;
}

int DisplaySettings::screenWidth() {
    return S().screenWidth;
}

int DisplaySettings::screenHeight() {
    return S().screenHeight;
}

bool DisplaySettings::fullScreen() {
    return S().fullScreen;
}

bool DisplaySettings::SetResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) return false;
    S().screenWidth = width;
    S().screenHeight = height;
    S().fullScreen = fullScreen;
    // Published after all three fields are stored, because listeners read the size back from here.
    // `Screen` compares size and cutout, so a call that changes `fullScreen` alone notifies
    // nobody.
    Screen::Publish();
    return true;
}

int DisplaySettings::sleepTimeout() {
    return S().sleepTimeout;
}

void DisplaySettings::setSleepTimeout(int seconds) {
    S().sleepTimeout = seconds;
}

void DisplaySettings::Reset() {
    // The state goes first: `Screen::Reset` records the current size as already heard, and that
    // must be the start-up size.
    S() = State();
    Screen::Reset();
}

}  // namespace engine
