#pragma once
// A button of the user interface: a selectable with a click event. The pointer (and tests) click it; the
// click reaches the listeners only while the button is active, enabled and interactable.
#include "engine/ui/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<>& onClick() { return m_onClick; }
    const SceneEvent<>& onClick() const { return m_onClick; }

    // A click: true when it reached the listeners. A listener that fails is logged and ends the click;
    // the failure goes no further.
    bool Click();
    void OnPointerClick(PointerEventData&) override { Click(); }

private:
    SceneEvent<> m_onClick;
};

}  // namespace engine
