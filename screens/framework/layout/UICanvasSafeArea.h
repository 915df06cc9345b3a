#pragma once
// Keeps the listed panels inside the display's safe area (the screen less the cutout) plus a border per
// orientation, re-applied when the orientation or the screen size changes.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/math/Rect.h"
#include "screens/framework/layout/ScreenFacts.h"

namespace Zendra {

class UICanvasSafeArea : public engine::Component {
public:
    using ScreenOrientation = ScreenFacts::Orientation;

    // In pixels from the bottom-left corner: the screen less the cutout's insets (each at least 0).
    static engine::Rect GetSafeArea();
    // Each number over the screen's width (x, width) or height (y, height); 0 on an empty screen.
    static engine::Rect PixelToAnchor(const engine::Rect& rect);

    engine::Rect anchorPortrait() const {
        return m_bPixel ? PixelToAnchor(m_borderPortrait) : m_borderPortrait;
    }
    engine::Rect anchorLandscape() const {
        return m_bPixel ? PixelToAnchor(m_borderLandscape) : m_borderLandscape;
    }

    virtual void ApplySafeArea(ScreenOrientation orientation);
    virtual void ApplyBorder(ScreenOrientation orientation, engine::Vector2& anchorMin,
                             engine::Vector2& anchorMax);
    void ApplySafeArea(const engine::Vector2& anchorMin, const engine::Vector2& anchorMax);

    std::vector<engine::Ref<engine::RectTransform>> m_arrRectTransforms;
    engine::Rect m_currentSafeArea{0, 0, 0, 0};
    bool m_bPixel = false;
    engine::Rect m_borderPortrait{0, 0, 0, 0};
    engine::Rect m_borderLandscape{0, 0, 0, 0};

protected:
    void Start() override;
    // Stands for the screen events' observers: an orientation change applies with the new orientation,
    // a size change with the current one.
    void Update() override;

private:
    ScreenOrientation m_seenOrientation = ScreenOrientation::Unknown;
    engine::Vector2 m_seenSize;
};

// Its variant without a border: with `m_bUseBorderOnly` the panels cover the whole screen on every apply.
class UICanvasSafeBannerArea : public UICanvasSafeArea {
public:
    void ApplySafeArea(ScreenOrientation orientation) override;
    void ApplyBorder(ScreenOrientation, engine::Vector2&, engine::Vector2&) override {}

    bool m_bUseBorderOnly = false;
};

}  // namespace Zendra
