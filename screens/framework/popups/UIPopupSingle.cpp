/*
 * Builds the notice in two stages: InitPopup supplies the popup for the given name, then
 * InitPopupSingle fills its texts and attaches the click listener. A click goes through OnClickOK,
 * which closes before it calls back.
 */
#include "screens/framework/popups/UIPopupSingle.h"

namespace Zendra {

UIPopupSingle* UIPopupSingle::CreatePopup(const std::string& templateName, engine::Transform* parent,
                                          const std::string& popupName, const std::string& title,
                                          const std::string& message, const EventEx::On<>& onClickOk) {
    return CreatePopup(templateName, parent, popupName, title, message, "OK", onClickOk);
}

UIPopupSingle* UIPopupSingle::CreatePopup(const std::string& templateName, engine::Transform* parent,
                                          const std::string& popupName, const std::string& title,
                                          const std::string& message, const std::string& btnOkText,
                                          const EventEx::On<>& onClickOk) {
    UIPopupSingle* popup = InitPopup<UIPopupSingle>(templateName, popupName, parent);
    // Without a popup no listener is attached, so the callback never runs and the caller gets
    // null.
    if (popup) popup->InitPopupSingle(title, message, btnOkText, onClickOk);
    return popup;
}

void UIPopupSingle::InitPopupSingle(const std::string& szTitle, const std::string& szMessage,
                                    const std::string& szButton, const EventEx::On<>& callback) {
    m_uiPopup.InitUIHandle(szTitle, szMessage);
    // The Ref is tested at click time, so a popup that is gone by then is not touched and the
    // callback still runs.
    m_uiButton.InitUIHandle(szButton, [popup = engine::Ref<UIPopupSingle>(this), callback] {
        if (popup)
            popup->OnClickOK(callback);
        else
            callback();
    });
}

void UIPopupSingle::OnClickOK(const EventEx::On<>& onClickOk) {
    // Closing comes first, so this call's close cannot undo something its own callback opens.
    ClosePopup();
    onClickOk();
}

void UIPopupSingle::Clear() {
    UIPopup::Clear();
    m_uiButton.ClearUIHandle();
}

}  // namespace Zendra
