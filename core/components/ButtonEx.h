#pragma once
// Operations on buttons that treat a none button as nothing to do: one colour for every state, and a
// click listener that may replace the ones added at run time.
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/SceneEvent.h"

namespace Zendra {

class ButtonEx {
public:
    // The normal, highlighted, pressed and disabled colours become `color`; the selected colour, the
    // multiplier and the fade duration stay.
    static void SetColor(engine::Button* button, const engine::Color& color) {
        if (!button) return;
        engine::ColorBlock colors = button->colors();
        colors.normalColor = color;
        colors.highlightedColor = color;
        colors.pressedColor = color;
        colors.disabledColor = color;
        button->setColors(colors);
    }

    // With `bRemoveOtherListeners` the listeners added at run time go first; the scene's own stay.
    static void AddListnerOnClick(engine::Button* button, const engine::SceneAction<>& onClick,
                                  bool bRemoveOtherListeners) {
        if (!button) return;
        if (bRemoveOtherListeners) button->onClick().RemoveAllListeners();
        button->onClick().AddListener(onClick);
    }
};

}  // namespace Zendra
