#pragma once
// The screen as layouts see it: its size in pixels (the display settings' resolution), its orientation
// (from its shape), and its safe area: the screen less the display cutout's insets. On the desktop there
// is no cutout, so the safe area is the whole window; tests, and a phone's stand-in, set one. Listeners
// hear every change of the size, the orientation or the safe area, once per change. No 0 x 0 size is
// ever published: the display settings refuse an empty resolution, so a minimised window keeps the last
// real size. Main thread only.
#include <functional>

#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    enum class Orientation { Unknown, Portrait, Landscape };

    // Pixels cut away from each edge (a notch, rounded corners, a system bar).
    struct Insets {
        float left = 0;
        float bottom = 0;
        float right = 0;
        float top = 0;
        bool operator==(const Insets&) const = default;
    };

    static int width();
    static int height();
    // Unknown while there is no size (headless before anything sets one); a square counts as portrait.
    static Orientation orientation();
    // In pixels from the lower-left corner; empty while there is no size.
    static Rect safeArea();

    static Insets cutout();
    // Negative insets count as 0; insets wider than the screen leave an empty safe area.
    static void SetCutout(const Insets& insets);

    // Called after each change; the id removes it.
    static int AddChangeListener(std::function<void()> listener);
    static void RemoveChangeListener(int id);

    // Tells the listeners if the facts differ from the last ones they heard (the display settings call
    // this on a new resolution).
    static void Publish();

    // No cutout, no listeners (tests).
    static void Reset();
};

}  // namespace engine
