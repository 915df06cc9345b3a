#pragma once
// The scene button that shares a text with the store link through the share sheet: the body is the
// localised text, a line break and the link (the link alone for no text); the share is logged in
// analytics and, a frame later, counted as a share entry of the prize event when one runs. The game's
// share buttons fill it with Initialize or derive from it and run its start step first.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "services/IShareSheet.h"

namespace Zendra {

class UIButtonShare : public engine::Component {
public:
    static constexpr const char* EventShareApp = "ShareApp";
    static constexpr const char* ParameterShareType = "ShareType";
    static constexpr const char* ParameterButtonName = "ButtonName";

    // Scene data: text ids or texts (a text without an entry in the text table is shared as written).
    std::string m_szShareUrlAndroid;
    std::string m_szShareUrlOneStore;
    std::string m_szShareUrlIPhone;
    std::string m_szShareText;
    std::string m_szShareSubject;
    std::string m_szChooserTitle;
    std::string m_szLogValue;

    // The texts and one link for every store.
    void Initialize(const std::string& szText, const std::string& szSubject, const std::string& szTitle,
                    const std::string& szShareUrl);
    const std::string& shareUrl() const { return m_szShareUrlAndroid; }

    // What a touch hands the share sheet.
    services::TextShare MakeShare() const;
    void OnClickShare();

protected:
    void Start() override;

private:
    engine::Routine DelayedRequestEntry();
    void LogShareApp() const;
};

}  // namespace Zendra
