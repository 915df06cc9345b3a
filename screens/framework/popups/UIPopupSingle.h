#pragma once
// The one-button named notice: each request shows its texts and adds one listener to the button that
// closes the popup and then runs the request's callback. Two requests under one name before a click
// leave both listeners; the click runs both callbacks once.
#include <string>

#include "screens/framework/popups/UIHandleButton.h"
#include "screens/framework/popups/UIPopup.h"

namespace Zendra {

class UIPopupSingle : public UIPopup {
public:
    UIHandleButton m_uiButton;

    // With the caption text id "OK".
    static UIPopupSingle* CreatePopup(const std::string& templateName, engine::Transform* parent,
                                      const std::string& popupName, const std::string& title,
                                      const std::string& message, const EventEx::On<>& onClickOk);
    static UIPopupSingle* CreatePopup(const std::string& templateName, engine::Transform* parent,
                                      const std::string& popupName, const std::string& title,
                                      const std::string& message, const std::string& btnOkText,
                                      const EventEx::On<>& onClickOk);

    void InitPopupSingle(const std::string& szTitle, const std::string& szMessage,
                         const std::string& szButton, const EventEx::On<>& callback);
    // Closes the popup, then runs the callback when set.
    void OnClickOK(const EventEx::On<>& onClickOk);
    // The texts, the caption and every click listener of the button.
    void Clear() override;
};

}  // namespace Zendra
