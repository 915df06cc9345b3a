/*
 * Compares the screen size with the cached one on waking and in each LateUpdate, and on a change
 * gives the camera a centred viewport of the design aspect.
 */
#include "screens/framework/layout/UIWorldSpaceCameraScaler.h"

#include "screens/framework/layout/ScreenFacts.h"

namespace Zendra {

engine::Rect UIWorldSpaceCameraScaler::ViewportFor(const engine::Vector2& screen, float designWidth,
                                                   float designHeight) {
    const float r = ScreenFacts::SafeDivide(ScreenFacts::SafeDivide(screen.x, screen.y),
                                            ScreenFacts::SafeDivide(designWidth, designHeight));
    if (r <= 0) return {0, 0, 1, 1};
    // Wider than the design, bars at the sides: 1600 x 720 against 1280 x 720 gives r = 1.25, a
    // width of 0.8 starting at 0.1.
    if (r >= 1) return {(1 - 1 / r) / 2, 0, 1 / r, 1};
    // Taller than the design: 1280 x 960 gives r = 0.75, a height of 0.75 starting at 0.125.
    return {0, (1 - r) / 2, 1, r};
}

void UIWorldSpaceCameraScaler::Refresh() {
    if (uiCamera) uiCamera->setRect(ViewportFor({cachedWidth, cachedHeight}, defaultWidth, defaultHeight));
}

void UIWorldSpaceCameraScaler::Awake() {
    if (!uiCamera) uiCamera = GetComponent<engine::Camera>();
    RefreshOnChange();
}

void UIWorldSpaceCameraScaler::RefreshOnChange() {
    const engine::Vector2 s = ScreenFacts::size();
    if (s.x == cachedWidth && s.y == cachedHeight) return;
    cachedWidth = s.x;
    cachedHeight = s.y;
    Refresh();
}

}  // namespace Zendra
