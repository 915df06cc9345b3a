/*
 * Computes the screen area free of the cutout, turns it into anchors, pulls them in by the border
 * of the orientation and sets them on the listed panels. Start applies this once, and Update again
 * when the orientation or size differs from what it last saw. The banner variant can skip the area
 * and set full-screen anchors.
 */
#include "screens/framework/layout/UICanvasSafeArea.h"

#include <algorithm>

namespace Zendra {

engine::Rect UICanvasSafeArea::GetSafeArea() {
    const engine::Vector2 screen = ScreenFacts::size();
    const ScreenFacts::Insets cut = ScreenFacts::cutout();
    const float top = std::max(0.0f, cut.top), bottom = std::max(0.0f, cut.bottom);
    const float left = std::max(0.0f, cut.left), right = std::max(0.0f, cut.right);
    return {left, bottom, std::max(0.0f, screen.x - left - right), std::max(0.0f, screen.y - top - bottom)};
}

engine::Rect UICanvasSafeArea::PixelToAnchor(const engine::Rect& r) {
    const engine::Vector2 s = ScreenFacts::size();
    return {ScreenFacts::SafeDivide(r.x, s.x), ScreenFacts::SafeDivide(r.y, s.y),
            ScreenFacts::SafeDivide(r.width, s.x), ScreenFacts::SafeDivide(r.height, s.y)};
}

void UICanvasSafeArea::ApplySafeArea(ScreenOrientation orientation) {
    const engine::Rect r = GetSafeArea();
    // The border is not part of this comparison, so a border edited while running shows only once
    // the area changes. An empty screen without a cutout equals the initial value and also ends
    // here.
    if (r == m_currentSafeArea) return;
    m_currentSafeArea = r;
    const engine::Vector2 s = ScreenFacts::size();
    // On a 2000 x 1000 screen with a left inset of 100 the area is 1900 wide from x = 100, so the
    // anchors run from (0.05, 0) to (1, 1).
    engine::Vector2 anchorMin{ScreenFacts::SafeDivide(r.x, s.x), ScreenFacts::SafeDivide(r.y, s.y)};
    engine::Vector2 anchorMax{ScreenFacts::SafeDivide(r.x + r.width, s.x),
                              ScreenFacts::SafeDivide(r.y + r.height, s.y)};
    ApplyBorder(orientation, anchorMin, anchorMax);
    ApplySafeArea(anchorMin, anchorMax);
}

void UICanvasSafeArea::ApplyBorder(ScreenOrientation orientation, engine::Vector2& anchorMin,
                                   engine::Vector2& anchorMax) {
    engine::Rect border;
    if (orientation == ScreenOrientation::LandscapeLeft)
        border = anchorLandscape();
    else if (orientation == ScreenOrientation::Portrait)
        border = anchorPortrait();
    if (border == engine::Rect{}) return;
    // The border holds four insets, not a rectangle: x and y move the left and bottom edges in,
    // width and height the right and top. A width of 0.05 takes a right anchor of 1 to 0.95.
    anchorMin = {anchorMin.x + border.x, anchorMin.y + border.y};
    anchorMax = {anchorMax.x - border.width, anchorMax.y - border.height};
}

void UICanvasSafeArea::ApplySafeArea(const engine::Vector2& anchorMin, const engine::Vector2& anchorMax) {
    for (const auto& rect : m_arrRectTransforms) {
        if (!rect) continue;
        rect->setAnchorMin(anchorMin);
        rect->setAnchorMax(anchorMax);
    }
}

void UICanvasSafeArea::Start() {
    m_seenOrientation = ScreenFacts::orientation();
    m_seenSize = ScreenFacts::size();
    ApplySafeArea(m_seenOrientation);
}

void UICanvasSafeArea::Update() {
    const ScreenOrientation orientation = ScreenFacts::orientation();
    const engine::Vector2 size = ScreenFacts::size();
    const bool turned = orientation != m_seenOrientation;
    const bool resized = !(size == m_seenSize);
    m_seenOrientation = orientation;
    m_seenSize = size;
    if (turned || resized) ApplySafeArea(orientation);
}

// The base class must be named in both calls: this override hides the two-anchor overload, and the
// plain call would recurse.
void UICanvasSafeBannerArea::ApplySafeArea(ScreenOrientation orientation) {
    if (m_bUseBorderOnly)
        UICanvasSafeArea::ApplySafeArea(engine::Vector2{0, 0}, engine::Vector2{1, 1});
    else
        UICanvasSafeArea::ApplySafeArea(orientation);
}

}  // namespace Zendra
