/*
 * Has the entity's button, when there is one, open the link that urlCurrentPlatform picks at the
 * time of a touch, so a link changed after Start still counts.
 */
#include "online/social/UIButtonLink.h"

#include "engine/ui/Button.h"
#include "services/ILinkOpener.h"
#include "services/OnlineSettings.h"

namespace Zendra {

UIButtonLink::UIButtonLink() : urlLinkAndroid(services::OnlineSettings::Get().links.developerPageUrl) {}

void UIButtonLink::Start() {
    if (engine::Button* button = GetComponent<engine::Button>())
        button->onClick().AddListener(engine::SceneAction<>::Member(this, &UIButtonLink::OnClickLink));
}

void UIButtonLink::OnClickLink() {
    services::ILinkOpener::DefaultInstance()->Open(urlCurrentPlatform());
}

}  // namespace Zendra
