/*
 * Connects the options popup's buttons to the settings they change. A click does not touch its
 * switch: it writes the sound, music or frame-rate setting, and the observers added in Start then
 * set the switch, so changes made elsewhere show as well. OnDestroy takes the same observers off
 * again. Backup, restore and language are handed on to their own flows.
 */
#include "online/options/UIOptionBase.h"

#include "online/CloudManager.h"
#include "screens/framework/popups/UIPopupLanguage.h"
#include "shell/runtime/FrameRateManager.h"
#include "shell/sound/SoundObjectBase.h"

namespace Zendra {

namespace {

using TYPE = SoundObjectBase::TYPE;

}  // namespace

void UIOptionBase::Awake() {
    UIPopupGlobal<UIOptionBase>::Awake();
}

void UIOptionBase::Start() {
    // The stored sound and music states are shown by hand first, so the switches are right before
    // any change is reported.
    OnSound(SoundObjectBase::IsOn(TYPE::SOUNDS));
    OnMusic(SoundObjectBase::IsOn(TYPE::MUSIC));
    SoundObjectBase::AddObserver(TYPE::SOUNDS, EventEx::On<bool>(this, &UIOptionBase::OnSound));
    SoundObjectBase::AddObserver(TYPE::MUSIC, EventEx::On<bool>(this, &UIOptionBase::OnMusic));
    FrameRateManager::currentFrameRate.AddObserver(EventEx::On<int>(this, &UIOptionBase::OnFrameRate), true);
    StringLocalizer::onLanguage.Add(
        EventEx::On<StringLocalizer::LANGUAGE>(this, &UIOptionBase::OnChangedLanguage));
    OnChangedLanguage(StringLocalizer::currentLanguage());
    // Comes last, so the popup is hidden once its switches and language name are filled in.
    CloseSilently();
}

void UIOptionBase::OnDestroy() {
    UIPopupGlobal<UIOptionBase>::OnDestroy();
    // Each handler must name the same object and method as in Start, or the observer would stay
    // behind and point at a destroyed popup.
    SoundObjectBase::DelObserver(TYPE::SOUNDS, EventEx::On<bool>(this, &UIOptionBase::OnSound));
    SoundObjectBase::DelObserver(TYPE::MUSIC, EventEx::On<bool>(this, &UIOptionBase::OnMusic));
    FrameRateManager::currentFrameRate.DelObserver(EventEx::On<int>(this, &UIOptionBase::OnFrameRate));
    StringLocalizer::onLanguage.Delete(
        EventEx::On<StringLocalizer::LANGUAGE>(this, &UIOptionBase::OnChangedLanguage));
}

void UIOptionBase::Open(const EventEx::On<>& onClose) {
    UIPopupGlobal<UIOptionBase>::Open(onClose);
    // Back to the top of the contents.
    if (m_rtContents) m_rtContents->setAnchoredPosition({m_rtContents->anchoredPosition().x, 0});
}

void UIOptionBase::OnSound(bool on) {
    m_togSound.SetToggle(on);
}

void UIOptionBase::OnMusic(bool on) {
    m_togMusic.SetToggle(on);
}

void UIOptionBase::OnFrameRate(int rate) {
    // The switch is on for the saving (low) rate.
    m_togFrame.SetToggle(rate < m_iFrameRateHigh);
}

void UIOptionBase::OnClickSound() {
    OnClickSound(!SoundObjectBase::IsOn(TYPE::SOUNDS));
}

void UIOptionBase::OnClickSound(bool on) {
    SoundObjectBase::SetOn(TYPE::SOUNDS, on);
}

void UIOptionBase::OnClickMusic() {
    OnClickMusic(!SoundObjectBase::IsOn(TYPE::MUSIC));
}

void UIOptionBase::OnClickMusic(bool on) {
    SoundObjectBase::SetOn(TYPE::MUSIC, on);
}

void UIOptionBase::OnClickFrameRate() {
    // With rates of 60 and 30, a current 30 gives true and sets 60, and a current 60 gives false
    // and sets 30. The comparison is the one OnFrameRate uses, so a click reverses what the switch
    // shows.
    const bool high = FrameRateManager::currentFrameRate.value() < m_iFrameRateHigh;
    OnClickFrameRate(high);
}

void UIOptionBase::OnClickFrameRate(bool high) {
    FrameRateManager::currentFrameRate.setValue(high ? m_iFrameRateHigh : m_iFrameRateLow);
}

void UIOptionBase::OnClickSave() {
    CloudStore::CloudManager::AskSaveCloud();
}

void UIOptionBase::OnClickLoad() {
    CloudStore::CloudManager::AskLoadCloud();
}

void UIOptionBase::OnClickLanguage() {
    UIPopupLanguage::RequestOpen(EventEx::On<>());
}

void UIOptionBase::OnClickCoupon() {
    // Closed before the binding runs, so whatever it opens does not meet this popup still open.
    CloseSilently();
    m_onCoupon.Invoke();
}

void UIOptionBase::OnClickRecord() {
    CloseSilently();
    m_onRecord.Invoke();
}

void UIOptionBase::OnChangedLanguage(StringLocalizer::LANGUAGE language) {
    // The label is optional; without it the language still changes and no name is shown.
    if (m_txtLanguage) m_txtLanguage->setText(StringLocalizer::GetLanguageName(language));
}

}  // namespace Zendra
