/*
 * Fills and empties the two texts, checking each reference on its own, so a popup without a title
 * still shows its message.
 */
#include "screens/framework/popups/UIHandlePopup.h"

#include "core/text/TextEx.h"

namespace Zendra {

void UIHandlePopup::InitUIHandle(const std::string& szTitle, const std::string& szMessage) {
    if (m_txtTitle) TextEx::SetLocalizedText(m_txtTitle.get(), szTitle);
    if (m_txtMessage) TextEx::SetLocalizedText(m_txtMessage.get(), szMessage);
}

void UIHandlePopup::ClearUIHandle() {
    if (m_txtTitle) TextEx::ClearText(m_txtTitle.get());
    if (m_txtMessage) TextEx::ClearText(m_txtMessage.get());
}

}  // namespace Zendra
