#pragma once
// A button of the user interface: its tint colours for each state and the click event. Input (and tests)
// call Click(); the click reaches the listeners only while the button is active, enabled and interactable.
#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/SceneEvent.h"

namespace engine {

// The tints of a button's states, multiplied by `colorMultiplier`; a change of state fades over
// `fadeDuration` seconds.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    bool operator==(const ColorBlock&) const = default;
};

class Button : public Component {
public:
    SceneEvent<>& onClick() { return m_onClick; }
    const SceneEvent<>& onClick() const { return m_onClick; }

    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable) { m_interactable = interactable; }
    const ColorBlock& colors() const { return m_colors; }
    void setColors(const ColorBlock& colors) { m_colors = colors; }

    // A click: true when it reached the listeners. A listener that fails is logged and ends the click;
    // the failure goes no further.
    bool Click();

private:
    SceneEvent<> m_onClick;
    bool m_interactable = true;
    ColorBlock m_colors;
};

}  // namespace engine
