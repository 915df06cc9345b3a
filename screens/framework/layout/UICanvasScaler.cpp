/*
 * Chooses whether the canvas scaler follows the screen's width or its height. Awake copies the
 * scaler's reference resolution into statics shared by all instances, so the last one to wake with
 * a scaler sets them for the rest. Start and Update then apply the match for the current size.
 */
#include "screens/framework/layout/UICanvasScaler.h"

#include "screens/framework/layout/ScreenFacts.h"

namespace Zendra {

float UICanvasScaler::GetReferenceAspectRatio() {
    return GetAspectRatio(s_referenceResolution);
}

float UICanvasScaler::GetAspectRatio(const engine::Vector2& r) {
    return ScreenFacts::SafeDivide(r.y, r.x);
}

float UICanvasScaler::GetReferenceReverseAspectRatio() {
    return GetReverseAspectRatio(s_referenceResolution);
}

float UICanvasScaler::GetReverseAspectRatio(const engine::Vector2& r) {
    return ScreenFacts::SafeDivide(r.x, r.y);
}

float UICanvasScaler::GetAspectRatioMultiplier() {
    const engine::Vector2 screen = ScreenFacts::size();
    if (GetReferenceAspectRatio() > GetAspectRatio(screen))
        return ScreenFacts::SafeDivide(s_referenceResolution.y, screen.y);
    return ScreenFacts::SafeDivide(s_referenceResolution.x, screen.x);
}

// Uses the ratio stored by Awake. For a 1280 x 720 reference (0.5625), a 2000 x 1000 screen (0.5)
// gives 1 and a 1024 x 768 screen (0.75) gives 0.
float UICanvasScaler::MatchFor(const engine::Vector2& screen) {
    return s_fReferenceAspectRatio > GetAspectRatio(screen) ? 1.0f : 0.0f;
}

void UICanvasScaler::Awake() {
    if (!m_canvasScaler) m_canvasScaler = GetComponent<engine::CanvasScaler>();
    if (!m_canvasScaler) return;
    s_referenceResolution = m_canvasScaler->referenceResolution();
    s_fReferenceAspectRatio = GetReferenceAspectRatio();
}

void UICanvasScaler::Update() {
    if (!(ScreenFacts::size() == m_seenSize)) Apply();
}

void UICanvasScaler::Apply() {
    // Recorded before the null check, so Update does not call again every frame when there is no
    // scaler.
    m_seenSize = ScreenFacts::size();
    if (!m_canvasScaler) return;
    const float match = MatchFor(m_seenSize);
    if (m_canvasScaler->matchWidthOrHeight() != match) m_canvasScaler->setMatchWidthOrHeight(match);
}

}  // namespace Zendra
