#pragma once
// The window's full-screen advert panel: while it lives it is where the local advertising service shows
// its adverts. A shown advert covers the screen with a countdown of the given seconds and a close button;
// the countdown running out counts as watched, the close button before that as closed early (no reward).
// The countdown runs on unscaled time, so a paused game does not stop it. Main thread only.
#include <functional>

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/AdvertPresenter.h"

namespace Zendra::Ads {

class UIAdvertPanel : public engine::Component, public services::AdvertPresenter {
public:
    // Sorted over the board and the framework's popups.
    static constexpr int SORT_ORDER = 300;
    static constexpr const char* TITLE_TEXT = "광고";
    // Follows the whole seconds left.
    static constexpr const char* COUNTDOWN_SUFFIX = "초 후 보상";
    static constexpr const char* CLOSE_TEXT = "닫기";

    // A panel on a canvas of its own over the whole screen, hidden until an advert is shown, installed as
    // the advert presenter; it lives across scene loads.
    static UIAdvertPanel* Place();

    void Present(int seconds, std::function<void(bool watched)> done) override;

    bool isShowing() const { return static_cast<bool>(m_done); }
    // The whole seconds left on the countdown (rounded up); 0 while nothing is shown.
    int secondsLeft() const;
    engine::Button* closeButton() const { return m_btnClose.get(); }
    engine::Label* countdownText() const { return m_txtCountdown.get(); }

    // Closes the advert early: it is reported closed without a reward.
    void OnClickClose();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool watched);
    void ShowCountdown();

    engine::Ref<engine::Entity> m_objPanel;
    engine::Ref<engine::Label> m_txtCountdown;
    engine::Ref<engine::Button> m_btnClose;
    double m_fLeft = 0;
    int m_iShownSeconds = -1;
    std::function<void(bool)> m_done;
};

}  // namespace Zendra::Ads
