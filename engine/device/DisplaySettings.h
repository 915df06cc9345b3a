#pragma once
// The display facts the game sets and reads: the quality level among the project's named levels, the
// vertical-sync count and target frame rate, the screen size and its resolution changes, and the screen's
// sleep time-out. Headless they are plain values that take effect at once; the window applies them to
// the real display and reports its size here. Main thread only.
#include <string>
#include <vector>

namespace engine {

class DisplaySettings {
public:
    // Sleep time-outs besides a number of seconds.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    // The project's quality levels, by index: "Very Low", "Low", "Medium", "High", "Very High", "Ultra".
    static const std::vector<std::string>& qualityNames();
    // Replaces the list (at least one name; an empty list is refused); the level is kept within it.
    static bool SetQualityNames(std::vector<std::string> names);
    static int qualityLevel();
    // False, and nothing changed, for an index outside the list. Headless every change is applied at
    // once, so `applyExpensiveChanges` matters only to the window.
    static bool SetQualityLevel(int index, bool applyExpensiveChanges = true);

    // 0 (frames are not tied to the display's refresh) to 4; other values are clamped.
    static int vSyncCount();
    static void setVSyncCount(int count);
    // Frames per second the frame loop aims at while the vertical-sync count is 0; -1 for the platform's
    // default.
    static int targetFrameRate();
    static void setTargetFrameRate(int frameRate);

    // The screen's size in pixels; 0 x 0 headless until something sets it.
    static int screenWidth();
    static int screenHeight();
    static bool fullScreen();
    // False, and nothing changed, for a width or height below 1 (a minimised window keeps its last size).
    // A change is published to the screen's listeners (Screen.h).
    static bool SetResolution(int width, int height, bool fullScreen);

    // Seconds of inactivity before the screen sleeps, or NeverSleep or SystemSetting.
    static int sleepTimeout();
    static void setSleepTimeout(int seconds);

    // Back to the values at start-up, the screen's cutout and listeners too (tests).
    static void Reset();
};

}  // namespace engine
