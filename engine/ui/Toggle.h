#pragma once
// An on/off switch of the user interface: a click flips it (while interactable) and raises the value
// event; its check mark is shown only while it is on. Toggles that share a group are on one at a time.
#include "engine/Object.h"
#include "engine/ui/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return m_isOn; }
    // A change raises onValueChanged; in a group, turning one on turns the others off.
    void setIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    SceneEvent<bool>& onValueChanged() { return m_onValueChanged; }

    // The entity shown while on (the check mark).
    void setGraphic(Entity* graphic);
    ToggleGroup* group() const { return m_group.get(); }
    void setGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData&) override;

protected:
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    bool m_isOn = false;
    Ref<Entity> m_graphic;
    Ref<ToggleGroup> m_group;
    SceneEvent<bool> m_onValueChanged;
};

}  // namespace engine
