/*
 * Packs the title and message into one Info so that a request takes the shared route of the global
 * popup. Once the base has opened it, the texts are filled into whichever labels the scene
 * supplies.
 */
#include "screens/framework/popups/UIPopupOk.h"

#include "core/text/TextEx.h"

namespace Zendra {

UIPopupOk* UIPopupOk::RequestOpen(const std::string& argTitle, const std::string& argMessage,
                                  const EventEx::On<>& argClickClose) {
    return UIPopupGlobal::RequestOpen(Info(argTitle, argMessage), argClickClose);
}

UIPopupOk* UIPopupOk::Open(const Info& argInfo, const EventEx::On<>& onClose) {
    UIPopupGlobal::Open(argInfo, onClose);
    if (m_txtTitle) TextEx::SetLocalizedText(m_txtTitle.get(), argInfo.title());
    if (m_txtMessage) TextEx::SetLocalizedText(m_txtMessage.get(), argInfo.message());
    return this;
}

void UIPopupOk::Start() {
    CloseSilently();
}

}  // namespace Zendra
