/*
 * Builds a share from the scene's texts at each touch and hands it to the share sheet. Initialize
 * fills the texts and links but not m_szLogValue, which has to be set separately. The prize entry
 * waits in a coroutine while the analytics event is logged in the same call.
 */
#include "online/social/UIButtonShare.h"

#include "core/text/StringLocalizer.h"
#include "engine/Entity.h"
#include "online/prize/PrizeManager.h"
#include "services/OnlineSettings.h"
#include "shell/services/ServiceManager.h"

namespace Zendra {

void UIButtonShare::Initialize(const std::string& szText, const std::string& szSubject,
                               const std::string& szTitle, const std::string& szShareUrl) {
    m_szShareText = szText;
    m_szShareSubject = szSubject;
    m_szChooserTitle = szTitle;
    m_szShareUrlAndroid = m_szShareUrlOneStore = m_szShareUrlIPhone = szShareUrl;
}

void UIButtonShare::Start() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        // Drops the listeners added so far, so that running Start again does not make one touch
        // share twice.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(engine::SceneAction<>::Member(this, &UIButtonShare::OnClickShare));
    }
}

services::TextShare UIButtonShare::MakeShare() const {
    services::TextShare share;
    // Only the text goes through the localizer; the link is joined on afterwards as it is.
    share.body = m_szShareText.empty()
                     ? m_szShareUrlAndroid
                     : StringLocalizer::GetLocalizedString(m_szShareText) + "\n" + m_szShareUrlAndroid;
    share.subject = StringLocalizer::GetLocalizedString(m_szShareSubject);
    share.mimeType = services::OnlineSettings::Get().share.mimeType;
    share.chooserTitle = StringLocalizer::GetLocalizedString(m_szChooserTitle);
    return share;
}

void UIButtonShare::OnClickShare() {
    services::IShareSheet::DefaultInstance()->ShareText(MakeShare());
    StartCoroutine(DelayedRequestEntry());
    LogShareApp();
}

engine::Routine UIButtonShare::DelayedRequestEntry() {
    co_yield nullptr;
    // The manager is looked up after the wait, so one that went away meanwhile is simply skipped.
    if (PrizeManager* prize = PrizeManager::instance()) prize->RequestEntry(true);
}

void UIButtonShare::LogShareApp() const {
    ServiceManager::Analytics::LogEvent(
        EventShareApp,
        {services::AnalyticsParameter(ParameterShareType, m_szLogValue),
         services::AnalyticsParameter(ParameterButtonName, entity() ? entity()->name() : std::string())});
}

}  // namespace Zendra
