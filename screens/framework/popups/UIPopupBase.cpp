#include "screens/framework/popups/UIPopupBase.h"

#include "shell/sound/SoundManager.h"

namespace Zendra {

void UIPopupBase::Open(const EventEx::On<>& onClose) {
    m_onClose.Set(onClose);
    if (!m_objRoot || m_objRoot->activeSelf()) return;
    m_objRoot->SetActive(true);
    PlaySoundOpen();
    if (m_bPauseOnOpen) m_pauseHandler.Pause();
}

void UIPopupBase::Close() {
    CloseWithSound(true);
}

void UIPopupBase::CloseSilently() {
    CloseWithSound(false);
}

void UIPopupBase::CloseWithSound(bool bSound) {
    if (!m_objRoot || !m_objRoot->activeSelf()) return;
    m_objRoot->SetActive(false);
    if (bSound) PlaySoundClose();
    m_pauseHandler.Resume();
    // Taken out before it runs: it runs once, and a callback that opens the popup again keeps the new
    // callback. Nothing of this popup is touched after it, since it may destroy the popup.
    const EventEx::On<> callback = m_onClose.Get();
    m_onClose.DeleteAll();
    callback();
}

void UIPopupBase::PlaySoundOpen() {
    if (m_audioOpen)
        PlaySound(m_audioOpen);
    else if (m_bPlayDefaultSound && SoundManager::IsInstantiated())
        SoundManager::Instance()->PlayEffectOpen();
}

void UIPopupBase::PlaySoundClose() {
    if (m_audioClose)
        PlaySound(m_audioClose);
    else if (m_bPlayDefaultSound && SoundManager::IsInstantiated())
        SoundManager::Instance()->PlayEffectClose();
}

void UIPopupBase::PlaySound(const Clip& argClip) {
    if (m_soundObject) {
        m_soundObject->PlayOnce(argClip);
    } else if (SoundManager::IsInstantiated()) {
        if (m_fOpenSoundDelay > 0)
            SoundManager::Instance()->PlayEffectDelayed(argClip, m_fOpenSoundDelay);
        else
            SoundManager::Instance()->PlayEffect(argClip);
    }
}

void UIPopupBase::Awake() {
    if (!m_objRoot) m_objRoot = entity();
}

void UIPopupBase::OnDestroy() {
    m_onClose.DeleteAll();
    m_pauseHandler.Resume();
}

}  // namespace Zendra
