/*
 * Keeps the two answers apart from the popup's close callback until a button is clicked. Both
 * buttons end in Answer, which installs the chosen answer as that callback and closes.
 */
#include "screens/framework/popups/UIPopupYesNo.h"

#include "core/text/TextEx.h"

namespace Zendra {

UIPopupYesNo* UIPopupYesNo::RequestOpen(const std::string& argTitle, const std::string& argMessage,
                                        const EventEx::On<>& argClickYes, const EventEx::On<>& argClickNo) {
    return UIPopupGlobal::RequestOpen(Info(argTitle, argMessage, argClickYes), argClickNo);
}

UIPopupYesNo* UIPopupYesNo::Open(const Info& argInfo, const EventEx::On<>& onNo) {
    // Null instead of `onNo`: a callback given here would also run on closes that no button
    // caused.
    UIPopupGlobal::Open(argInfo, nullptr);
    if (m_txtTitle) TextEx::SetLocalizedText(m_txtTitle.get(), argInfo.title());
    if (m_txtMessage) TextEx::SetLocalizedText(m_txtMessage.get(), argInfo.message());
    m_onYes = argInfo.onYes();
    m_onNo = onNo;
    return this;
}

void UIPopupYesNo::OnClickYes() {
    Answer(m_onYes);
}

void UIPopupYesNo::OnClickNo() {
    Answer(m_onNo);
}

void UIPopupYesNo::Answer(const EventEx::On<>& answer) {
    if (!isOpend()) return;
    // Must precede Close, which is what runs the callback.
    SetCloseCallback(answer);
    Close();
}

void UIPopupYesNo::Start() {
    CloseSilently();
}

}  // namespace Zendra
