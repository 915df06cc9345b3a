#pragma once
// Pointer input of the user interface: the window (the mouse, the touch) or a test feeds positions and
// presses, and each event goes to the top-most raycast target under the pointer in reverse draw order, or
// to the nearest entity above it with a component that takes that event. Click: down and up on the same
// target, with no drag begun between. Drag begins once the pointer moved the threshold from where it went
// down. Inactive entities and disabled components get nothing. Main thread only.
#include <string>

#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Entity;

class EventSystem {
public:
    // Pixels the pointer moves while down before a drag begins.
    float dragThreshold() const { return m_dragThreshold; }
    void setDragThreshold(float pixels) { m_dragThreshold = pixels < 0 ? 0 : pixels; }

    void PointerMove(const Vector2& screen);
    void PointerDown(const Vector2& screen);
    void PointerUp(const Vector2& screen);
    // Down and up at one point.
    void Tap(const Vector2& screen) {
        PointerDown(screen);
        PointerUp(screen);
    }

    // A wheel turned by `lines` (y up): to the scroll taker under the pointer's last position.
    void Scroll(const Vector2& lines);
    // Forgets a press (the window lost its focus): what took the down hears the up and a drag its end,
    // and nothing is clicked.
    void CancelPointer();

    // Typed text (UTF-8), for the focused input field if there is one.
    void TextInput(const std::string& typed);

    // The entity of the top-most raycast target at a screen point, or null.
    static Entity* Raycast(const Vector2& screen);

    bool isPointerDown() const { return m_down; }
    Entity* hovered() const { return m_hovered.get(); }

private:
    void UpdateHover(PointerEventData& data);

    float m_dragThreshold = 10.0f;
    bool m_down = false;
    bool m_dragging = false;
    Vector2 m_position;
    Vector2 m_pressPosition;
    Ref<Entity> m_hovered;
    Ref<Entity> m_pressed;  // took the down
    Ref<Entity> m_clickTarget;
    Ref<Entity> m_dragTarget;
};

}  // namespace engine
