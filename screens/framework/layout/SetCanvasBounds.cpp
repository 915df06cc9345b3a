/*
 * Turns a pixel area into panel anchors by dividing it by the screen size. Update does this only
 * when the area differs from the one ApplySafeArea last recorded.
 */
#include "screens/framework/layout/SetCanvasBounds.h"

#include "screens/framework/layout/ScreenFacts.h"

namespace Zendra {

engine::Rect SetCanvasBounds::GetSafeArea(bool, bool) {
    const engine::Vector2 s = ScreenFacts::size();
    return {0, 0, s.x, s.y};
}

void SetCanvasBounds::SetSafeArea(engine::RectTransform* panel, bool applyWidth, bool applyHeight) {
    Stretch(panel, GetSafeArea(applyWidth, applyHeight));
}

void SetCanvasBounds::ApplySafeArea(const engine::Rect& area) {
    Stretch(panel.get(), area);
    lastSafeArea = area;
}

void SetCanvasBounds::Update() {
    const engine::Rect area = GetSafeArea(true, true);
    // The record starts at 0 x 0, so the first real screen size applies. It is updated even
    // without a panel, so one assigned later waits for the next change.
    if (!(area == lastSafeArea)) ApplySafeArea(area);
}

void SetCanvasBounds::Stretch(engine::RectTransform* panel, const engine::Rect& area) {
    if (!panel) return;
    const engine::Vector2 s = ScreenFacts::size();
    panel->setAnchorMin({ScreenFacts::SafeDivide(area.x, s.x), ScreenFacts::SafeDivide(area.y, s.y)});
    panel->setAnchorMax({ScreenFacts::SafeDivide(area.x + area.width, s.x),
                         ScreenFacts::SafeDivide(area.y + area.height, s.y)});
}

}  // namespace Zendra
