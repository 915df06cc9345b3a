#pragma once
// The framework's notice: a global popup showing a title and a message (text ids, or plain text shown as
// written); whatever closes it (a button bound to Close, a close request) runs the requester's callback
// after the popup is hidden. It hides itself silently when it starts.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "screens/framework/popups/UIPopupGlobal.h"

namespace Zendra {

struct UIPopupOkInfo {
    std::string m_szTitle;
    std::string m_szMessage;

    UIPopupOkInfo(std::string argTitle, std::string argMessage)
        : m_szTitle(std::move(argTitle)), m_szMessage(std::move(argMessage)) {}
    const std::string& title() const { return m_szTitle; }
    const std::string& message() const { return m_szMessage; }
};

class UIPopupOk : public UIPopupGlobal<UIPopupOk, UIPopupOkInfo> {
public:
    // Scene data; either may be absent.
    engine::Ref<engine::Label> m_txtTitle;
    engine::Ref<engine::Label> m_txtMessage;

    // The placed popup, opened; null (and the callback never runs) when none is placed.
    static UIPopupOk* RequestOpen(const std::string& argTitle, const std::string& argMessage,
                                  const EventEx::On<>& argClickClose);

    using UIPopupGlobal::Open;
    UIPopupOk* Open(const Info& argInfo, const EventEx::On<>& onClose) override;

protected:
    void Start() override;
};

}  // namespace Zendra
