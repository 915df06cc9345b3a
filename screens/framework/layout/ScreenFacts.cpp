/*
 * Reads the display settings and the engine screen afresh on each call and keeps no state, so a
 * caller that wants to notice a change must remember the previous value.
 */
#include "screens/framework/layout/ScreenFacts.h"

#include "engine/device/DisplaySettings.h"
#include "engine/device/Screen.h"

namespace Zendra {

engine::Vector2 ScreenFacts::size() {
    return {static_cast<float>(engine::DisplaySettings::screenWidth()),
            static_cast<float>(engine::DisplaySettings::screenHeight())};
}

ScreenFacts::Orientation ScreenFacts::orientation() {
    const engine::Vector2 s = size();
    if (s.x <= 0 || s.y <= 0) return Orientation::Unknown;
    // A square counts as landscape: 800 x 800 gives LandscapeLeft, 800 x 801 gives Portrait.
    return s.y > s.x ? Orientation::Portrait : Orientation::LandscapeLeft;
}

ScreenFacts::Insets ScreenFacts::cutout() {
    const engine::Screen::Insets c = engine::Screen::cutout();
    return {c.left, c.bottom, c.right, c.top};
}

void ScreenFacts::SetCutout(const Insets& insets) {
    engine::Screen::SetCutout({insets.left, insets.bottom, insets.right, insets.top});
}

}  // namespace Zendra
