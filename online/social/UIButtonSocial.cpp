/*
 * Ties a button to a page on a social service. The type picks a base link from each of the
 * settings' two lists, the page id is put behind it, and OpenLink sends the app form and then the
 * web form to the link opener.
 */
#include "online/social/UIButtonSocial.h"

#include <vector>

#include "services/ILinkOpener.h"
#include "services/OnlineSettings.h"

namespace Zendra {

namespace {

std::string At(const std::vector<std::string>& links, UIButtonSocial::TYPE type) {
    // The type's number is the position in the list: with one link listed, INSTAGRAM is 1, which
    // is not below 1, and gives an empty string.
    const auto index = static_cast<std::size_t>(type);
    return index < links.size() ? links[index] : std::string();
}

}  // namespace

UIButtonSocial::UIButtonSocial() : m_szPageID(services::OnlineSettings::Get().links.socialPageId) {}

std::string UIButtonSocial::APP_URL(TYPE type) {
    return At(services::OnlineSettings::Get().links.socialAppUrls, type);
}

std::string UIButtonSocial::WEB_URL(TYPE type) {
    return At(services::OnlineSettings::Get().links.socialWebUrls, type);
}

void UIButtonSocial::Start() {
    if (!m_button) m_button = GetComponent<engine::Button>();
    if (engine::Button* button = m_button.get())
        button->onClick().AddListener(engine::SceneAction<>::Member(this, &UIButtonSocial::OnClick));
}

void UIButtonSocial::OnClick() {
    OpenLink(APP_URL(m_eType) + m_szPageID, WEB_URL(m_eType) + m_szPageID);
}

void UIButtonSocial::OpenLink(const std::string& appLink, const std::string& webLink) {
    // No phone here tells whether an app took the app link, so the web page follows it at once.
    const auto opener = services::ILinkOpener::DefaultInstance();
    opener->Open(appLink);
    opener->Open(webLink);
}

}  // namespace Zendra
