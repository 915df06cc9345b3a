/*
 * Runs the options panel: opening and closing it, and turning clicks into changes of the sound
 * channels and the frame rate. A click changes only the shared setting; the marks follow through
 * the observers added in Start, so they also track changes made elsewhere. Show is the one path
 * for opening and closing, and it keeps the root, the open button and the clock's pause in step.
 * Backup and restore go through a yes or no question to PlayManager.
 */
#include "screens/game/options/UIOption.h"

#include "game/defines/CommonUI.h"
#include "game/defines/Defines.h"
#include "game/play/PlayManager.h"
#include "screens/game/record/UIRecord.h"
#include "shell/runtime/FrameRateManager.h"
#include "shell/sound/SoundObjectBase.h"

namespace Moonfield {

namespace {

using Zendra::EventEx::On;
using Sound = Zendra::SoundObjectBase;
using Channel = Zendra::SoundObjectBase::TYPE;

void SetActive(const engine::Ref<engine::Entity>& entity, bool bActive) {
    if (engine::Entity* e = entity.get()) e->SetActive(bActive);
}

}  // namespace

// Takes the starting state from the scene, so Show's test for a repeat compares with what is
// really visible. A missing root counts as closed.
void UIOption::Awake() {
    engine::Entity* root = m_objRoot.get();
    m_bShow = root && root->activeSelf();
}

void UIOption::Start() {
    // Both marks are set from the current switches before subscribing, so they are right before
    // the first change.
    OnSound(Sound::IsOn(Channel::SOUNDS));
    OnMusic(Sound::IsOn(Channel::MUSIC));
    Sound::AddObserver(Channel::SOUNDS, On<bool>(this, &UIOption::OnSound));
    Sound::AddObserver(Channel::MUSIC, On<bool>(this, &UIOption::OnMusic));
    Zendra::FrameRateManager::currentFrameRate.AddObserver(On<int>(this, &UIOption::OnFrameRate), true);
}

void UIOption::OnDestroy() {
    m_pauseHandler.Resume();
    Sound::DelObserver(Channel::SOUNDS, On<bool>(this, &UIOption::OnSound));
    Sound::DelObserver(Channel::MUSIC, On<bool>(this, &UIOption::OnMusic));
    Zendra::FrameRateManager::currentFrameRate.DelObserver(On<int>(this, &UIOption::OnFrameRate));
}

void UIOption::Show(bool bShow) {
    // A repeated call stops here, so opening twice does not pause twice and one close is enough to
    // resume.
    if (bShow == m_bShow) return;
    m_bShow = bShow;
    SetActive(m_objRoot, bShow);
    SetActive(m_objButton, !bShow);
    if (bShow)
        m_pauseHandler.Pause();
    else
        m_pauseHandler.Resume();
    // Only y goes back to the top; the x set by the layout is kept.
    if (engine::RectTransform* contents = m_rtContents.get())
        contents->setAnchoredPosition({contents->anchoredPosition().x, 0});
}

void UIOption::OnClickSound() {
    Sound::SetOn(Channel::SOUNDS, !Sound::IsOn(Channel::SOUNDS));
}

void UIOption::OnClickMusic() {
    Sound::SetOn(Channel::MUSIC, !Sound::IsOn(Channel::MUSIC));
}

// Any rate at or above the high one goes to the low one, and the rest go to the high one: with 60
// and 30, 60 gives 30, while 30 and 45 both give 60.
void UIOption::OnClickFrameRate() {
    const int current = Zendra::FrameRateManager::currentFrameRate.value();
    Zendra::FrameRateManager::currentFrameRate.setValue(current >= m_iFrameRateHigh ? m_iFrameRateLow
                                                                                    : m_iFrameRateHigh);
}

void UIOption::OnClickSave() {
    // The save is passed as the answer for yes; the empty callback means that declining does
    // nothing.
    CommonUI::ShowYesNo(Defines::Text::CLOUD_BACKUP_TITLE, Defines::Text::CLOUD_BACKUP_MESSAGE,
                        On<>(&PlayManager::SaveCloudStore), On<>());
}

void UIOption::OnClickLoad() {
    CommonUI::ShowYesNo(Defines::Text::CLOUD_LOAD_TITLE, Defines::Text::CLOUD_LOAD_MESSAGE,
                        On<>(&PlayManager::LoadCloudStore), On<>());
}

void UIOption::onClickRecord() {
    UIRecord::ShowRecord();
}

void UIOption::OnSound(bool bOn) {
    SetActive(m_objSoundOff, !bOn);
}

void UIOption::OnMusic(bool bOn) {
    SetActive(m_objMusicOff, !bOn);
}

// The mark stands for a reduced rate: with a high rate of 60 it shows at 30 and hides at 60 or
// more.
void UIOption::OnFrameRate(int iFrameRate) {
    SetActive(m_objFrameRateDown, iFrameRate < m_iFrameRateHigh);
}

}  // namespace Moonfield
