#pragma once
// The framework's question: a global popup with a title, a message and the answers of the current
// question. Only its buttons answer: yes or no closes the popup and runs that answer after it is hidden;
// closing it any other way answers nothing. A new question while open replaces the texts and answers.
// It hides itself silently when it starts.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "screens/framework/popups/UIPopupGlobal.h"

namespace Zendra {

struct UIPopupYesNoInfo {
    std::string m_szTitle;
    std::string m_szMessage;
    EventEx::On<> m_onYes;

    UIPopupYesNoInfo(std::string argTitle, std::string argMessage, EventEx::On<> argClickYes)
        : m_szTitle(std::move(argTitle)),
          m_szMessage(std::move(argMessage)),
          m_onYes(std::move(argClickYes)) {}
    const std::string& title() const { return m_szTitle; }
    const std::string& message() const { return m_szMessage; }
    const EventEx::On<>& onYes() const { return m_onYes; }
};

class UIPopupYesNo : public UIPopupGlobal<UIPopupYesNo, UIPopupYesNoInfo> {
public:
    // Scene data; either may be absent.
    engine::Ref<engine::Label> m_txtTitle;
    engine::Ref<engine::Label> m_txtMessage;

    // The placed popup, asking; null (and no answer ever runs) when none is placed.
    static UIPopupYesNo* RequestOpen(const std::string& argTitle, const std::string& argMessage,
                                     const EventEx::On<>& argClickYes, const EventEx::On<>& argClickNo);

    using UIPopupGlobal::Open;
    // Opens with no close callback; `onNo` is the no answer.
    UIPopupYesNo* Open(const Info& argInfo, const EventEx::On<>& onNo) override;

    // The buttons' answers; nothing while the popup is closed, so a second click answers nothing.
    void OnClickYes();
    void OnClickNo();

protected:
    void Start() override;

private:
    void Answer(const EventEx::On<>& answer);

    EventEx::On<> m_onYes;
    EventEx::On<> m_onNo;
};

}  // namespace Zendra
