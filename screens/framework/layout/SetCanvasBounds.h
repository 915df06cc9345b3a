#pragma once
// Stretches a panel over the whole screen, again after every change of screen size.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/math/Rect.h"

namespace Zendra {

class SetCanvasBounds : public engine::Component {
public:
    // The full screen, whatever the flags.
    static engine::Rect GetSafeArea(bool applyWidth, bool applyHeight);
    static void SetSafeArea(engine::RectTransform* panel, bool applyWidth, bool applyHeight);
    void ApplySafeArea(const engine::Rect& area);

    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<engine::RectTransform> panel;
    engine::Rect lastSafeArea{0, 0, 0, 0};

protected:
    void Update() override;

private:
    static void Stretch(engine::RectTransform* panel, const engine::Rect& area);
};

// The safe-area settings of the editor; it does nothing itself.
class UISafeAreaController : public engine::Component {
public:
    bool applyWidth = true;
    bool applyHeight = true;
};

}  // namespace Zendra
