/*
 * Shows and hides a popup's root with its sounds and passes button presses on to stored callbacks.
 * The richer Open overloads fill their own part first, then call the simpler one, down to the base
 * Open that shows the root. The click handlers close first and run the callback last, so a
 * callback that opens the popup again is not undone.
 */
#include "screens/game/popups/UIPopupBase.h"

#include "game/defines/Defines.h"

namespace Moonfield {

void UIPopupBase::Awake() {
    if (!m_objRoot) m_objRoot = entity();
}

void UIPopupBase::Play(const Clip& clip) {
    if (m_soundObject && clip) m_soundObject->PlayOnce(clip);
}

void UIPopupBase::Open() {
    if (m_objRoot) m_objRoot->SetActive(true);
    Play(m_audioOpen);
}

void UIPopupBase::Close() {
    if (m_objRoot) m_objRoot->SetActive(false);
    Play(m_audioClose);
}

void UIPopupOk::Open(const std::string& szTitle, const std::string& szMessage,
                     const Zendra::EventEx::On<>& onClick) {
    if (m_txtTitle && !szTitle.empty()) m_txtTitle->setText(szTitle);
    if (m_txtMessage && !szMessage.empty()) m_txtMessage->setText(szMessage);
    m_onClick.Set(onClick);
    Open();
}

void UIPopupOk::OnClickOk() {
    Close();
    // A copy: the continuation may open this popup again with its own.
    const Zendra::EventEx::Type<> onClick = m_onClick;
    onClick.Call();
}

void UIPopupYesNo::Open(const std::string& szTitle, const std::string& szMessage,
                        const Zendra::EventEx::On<>& onClickYes, const Zendra::EventEx::On<>& onClickNo) {
    // Stored before the base call, which already shows the popup.
    m_onClickNo.Set(onClickNo);
    UIPopupOk::Open(szTitle, szMessage, onClickYes);
}

void UIPopupYesNo::OnClickNo() {
    Close();
    // Copied for the same reason as in OnClickOk: the callback may replace the stored one while it
    // runs.
    const Zendra::EventEx::Type<> onClickNo = m_onClickNo;
    onClickNo.Call();
}

void UIPopupOkMoney::Open(const std::string& szTitle, const std::string& szMessage,
                          const Zendra::EventEx::On<>& onClick, std::int64_t iMoney) {
    if (m_txtMoney) m_txtMoney->setText(Defines::Text::GetEarnMoney(iMoney));
    UIPopupOk::Open(szTitle, szMessage, onClick);
}

}  // namespace Moonfield
