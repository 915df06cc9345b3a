#pragma once
// Pointer relays: the pointer going down, up, in and out over an entity handed to events set per kind.
// UIPointerEvent relays alone; UIButtonEvent is a button that first shows the pointer as a button does
// (its tints) and then relays.
#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/SceneEvent.h"

namespace Zendra {

// The four events of a relay.
struct UIPointerEvents {
    engine::SceneEvent<>& onPointerDown() { return m_onPointerDown; }
    engine::SceneEvent<>& onPointerUp() { return m_onPointerUp; }
    engine::SceneEvent<>& onPointerEnter() { return m_onPointerEnter; }
    engine::SceneEvent<>& onPointerExit() { return m_onPointerExit; }

protected:
    engine::SceneEvent<> m_onPointerDown;
    engine::SceneEvent<> m_onPointerUp;
    engine::SceneEvent<> m_onPointerEnter;
    engine::SceneEvent<> m_onPointerExit;
};

class UIPointerEvent : public engine::Component,
                       public UIPointerEvents,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { m_onPointerDown.Invoke(); }
    void OnPointerUp(engine::PointerEventData&) override { m_onPointerUp.Invoke(); }
    void OnPointerEnter(engine::PointerEventData&) override { m_onPointerEnter.Invoke(); }
    void OnPointerExit(engine::PointerEventData&) override { m_onPointerExit.Invoke(); }
};

class UIButtonEvent : public engine::Button, public UIPointerEvents {
public:
    void OnPointerDown(engine::PointerEventData& data) override {
        Button::OnPointerDown(data);
        m_onPointerDown.Invoke();
    }
    void OnPointerUp(engine::PointerEventData& data) override {
        Button::OnPointerUp(data);
        m_onPointerUp.Invoke();
    }
    void OnPointerEnter(engine::PointerEventData& data) override {
        Button::OnPointerEnter(data);
        m_onPointerEnter.Invoke();
    }
    void OnPointerExit(engine::PointerEventData& data) override {
        Button::OnPointerExit(data);
        m_onPointerExit.Invoke();
    }
};

}  // namespace Zendra
