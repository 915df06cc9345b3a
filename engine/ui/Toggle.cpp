/*
 * Keeps a toggle's flag, its check mark and its group in step: a click that passes the checks
 * flips the flag, shows or hides the mark, tells the group, and raises the event last.
 */
#include "engine/ui/Toggle.h"

#include "engine/Entity.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setGraphic(Entity* graphic) {
    m_graphic = graphic;
    if (graphic) graphic->SetActive(m_isOn);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.get()) old->Unregister(this);
    m_group = group;
    if (group) group->Register(this);
    if (group && m_isOn) group->NotifyOn(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = m_group.get()) group->Unregister(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* group = m_group.get();
    if (m_isOn && group && !group->allowSwitchOff()) return;
    setIsOn(!m_isOn);
}

void Toggle::Set(bool value, bool notify) {
    if (value == m_isOn) return;
    // Stored before the group is told, so listeners of the toggles it turns off already find this
    // one on; their events run even when `notify` is false.
    m_isOn = value;
    if (Entity* graphic = m_graphic.get()) graphic->SetActive(value);
    if (value)
        if (ToggleGroup* group = m_group.get()) group->NotifyOn(this);
    if (notify) m_onValueChanged.Invoke(value);
}

}  // namespace engine
