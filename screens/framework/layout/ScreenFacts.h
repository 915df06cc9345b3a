#pragma once
// What the layout components read of the screen: its size, its orientation (taken from its shape, as the
// folded orientation of the screen events), the display cutout's insets and the platform. A size of 0 x 0
// (headless before anything sets one) is an undefined orientation.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Zendra {

// The display cutout's insets in pixels.
struct ScreenInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class ScreenFacts {
public:
    using Insets = ScreenInsets;
    // The engine's orientation values after folding (0 undefined, 1 portrait, 3 landscape left).
    enum class Orientation { Unknown = 0, Portrait = 1, LandscapeLeft = 3 };
    enum class Platform { Android, IOS };

    static engine::Vector2 size();
    static Orientation orientation();
    // The cutout's insets in pixels (left, bottom, right, top); none on the desktop. Tests and the window
    // set them to stand for a phone's notch.
    // They are the engine screen's (engine/device/Screen.h), which also tells listeners of a change.
    static Insets cutout();
    static void SetCutout(const Insets& insets);
    // The platform the platform switch keeps: the desktop counts as Android.
    static Platform platform() { return Platform::Android; }

    // `value` / `divisor`, 0 for a zero divisor, so an empty screen never divides by zero.
    static float SafeDivide(float value, float divisor) { return divisor == 0 ? 0 : value / divisor; }
};

}  // namespace Zendra
