/*
 * Keeps an on/off flag per sound type in PlayerPrefs and passes changes to the channels through
 * that type's toggle event. A channel applies the stored flag in Awake and then listens until
 * OnDestroy.
 */
#include "shell/sound/SoundObjectBase.h"

#include "engine/io/PlayerPrefs.h"

namespace Zendra {

bool SoundObjectBase::Setting::isOn() const {
    return engine::PlayerPrefs::GetInt(m_typeName, 1) > 0;
}

// The enum value is the index into s_settings, so the array must keep the order of TYPE.
SoundObjectBase::Setting* SoundObjectBase::Get(TYPE eType) {
    const int index = static_cast<int>(eType);
    if (index < 0 || index >= static_cast<int>(s_settings.size())) return nullptr;
    return &s_settings[static_cast<std::size_t>(index)];
}

bool SoundObjectBase::IsOn(TYPE eType) {
    const Setting* setting = Get(eType);
    return setting && setting->isOn();
}

void SoundObjectBase::SetOn(TYPE eType, bool bOn) {
    Setting* setting = Get(eType);
    // Compares with the stored flag, not with what ManualSetting last raised: after
    // ManualSetting(false) over a stored 1, SetOn(true) raises nothing, and RestoreSetting brings
    // the sound back.
    if (!setting || setting->isOn() == bOn) return;
    engine::PlayerPrefs::SetInt(setting->typeName(), bOn ? 1 : 0);
    setting->onToggle.Call(bOn);
}

void SoundObjectBase::AddObserver(TYPE eType, const EventEx::On<bool>& onToggleSound) {
    if (Setting* setting = Get(eType)) setting->onToggle.Add(onToggleSound);
}

void SoundObjectBase::DelObserver(TYPE eType, const EventEx::On<bool>& onToggleSound) {
    if (Setting* setting = Get(eType)) setting->onToggle.Delete(onToggleSound);
}

void SoundObjectBase::ManualSetting(bool argIsOn) {
    for (Setting& setting : s_settings) setting.onToggle.Call(argIsOn);
}

void SoundObjectBase::RestoreSetting() {
    for (Setting& setting : s_settings) setting.onToggle.Call(setting.isOn());
}

void SoundObjectBase::Awake() {
    RegisteredBehaviour::Awake();
    m_setting = Get(m_eType);
    if (!m_setting) return;
    // A virtual call into the subclass, which must have its sources ready before calling this
    // Awake.
    OnToggleSound(m_setting->isOn());
    m_setting->onToggle.Add(EventEx::On<bool>(this, &SoundObjectBase::OnToggleSound));
}

void SoundObjectBase::OnDestroy() {
    RegisteredBehaviour::OnDestroy();
    // Goes through the pointer taken in Awake, so a type changed since then still unsubscribes
    // from the right event.
    if (m_setting) m_setting->onToggle.Delete(EventEx::On<bool>(this, &SoundObjectBase::OnToggleSound));
    m_setting = nullptr;
}

}  // namespace Zendra
