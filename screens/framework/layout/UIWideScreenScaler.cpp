/*
 * Polls the screen size, raises the static events for a new orientation or resolution, and after
 * either gives the canvas scalers the portrait match unless the screen is wider than tall.
 * ScaleWideScreen is not part of that path.
 */
#include "screens/framework/layout/UIWideScreenScaler.h"

namespace Zendra {

void UIWideScreenScaler::Update() {
    if (!(ScreenFacts::size() == m_seenSize)) OnRectTransformDimensionsChange();
}

void UIWideScreenScaler::OnRectTransformDimensionsChange() {
    const engine::Vector2 size = ScreenFacts::size();
    m_seenSize = size;
    bool changed = false;
    const ScreenFacts::Orientation orientation = ScreenFacts::orientation();
    if (orientation != ScreenFacts::Orientation::Unknown && orientation != m_curOrientation) {
        m_curOrientation = orientation;
        // Raised before the resolution is updated, so a listener still reads the old
        // m_curResolution here.
        onChangedOrientation.Call();
        changed = true;
    }
    // Each stored side may equal either new side: from 1280 x 720, a turn to 720 x 1280 is no new
    // resolution, but 1280 x 800 is, since 720 matches neither side.
    const bool xKnown = m_curResolution.x == size.x || m_curResolution.x == size.y;
    const bool yKnown = m_curResolution.y == size.y || m_curResolution.y == size.x;
    if (!xKnown || !yKnown) {
        m_curResolution = size;
        onChangedResolution.Call();
        changed = true;
    }
    if (changed) ScalePortraitScreen();
}

void UIWideScreenScaler::ScalePortraitScreen() {
    const engine::Vector2 size = ScreenFacts::size();
    if (m_arrCanvasScaler.empty() || size.y < size.x) return;
    SetMatch(portraitMatch);
}

void UIWideScreenScaler::ScaleWideScreen() {
    const engine::Vector2 size = ScreenFacts::size();
    if (ScreenFacts::SafeDivide(defaultHeight, defaultWidth) > ScreenFacts::SafeDivide(size.y, size.x))
        SetMatch(1);
}

void UIWideScreenScaler::SetMatch(float match) {
    for (const auto& scaler : m_arrCanvasScaler)
        if (scaler) scaler->setMatchWidthOrHeight(match);
}

}  // namespace Zendra
