/*
 * Sets and clears a button's caption and click listeners; either reference may be unset. Without
 * ClearUIHandle between requests, earlier callbacks run again on a click.
 */
#include "screens/framework/popups/UIHandleButton.h"

#include "core/text/TextEx.h"

namespace Zendra {

void UIHandleButton::InitUIHandle(const std::string& szButton, engine::SceneAction<> callback) {
    if (m_txtButton) TextEx::SetLocalizedText(m_txtButton.get(), szButton);
    if (m_btnOK) m_btnOK->onClick().AddListener(std::move(callback));
}

void UIHandleButton::ClearUIHandle() {
    if (m_txtButton) TextEx::ClearText(m_txtButton.get());
    if (m_btnOK) m_btnOK->onClick().RemoveAllListeners();
}

}  // namespace Zendra
