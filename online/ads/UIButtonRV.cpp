/*
 * Carries one rewarded video from the touch to the payment. Start registers the button for
 * availability news once the advert manager is initialised; a touch asks for a loaded video, and
 * ShowRewardVideo then makes this button the owner in s_buttonOnShow and attaches its outcome
 * handlers. The reward and the close may come in either order, so each handler sets its own flag
 * and the later one raises the completion event. A show that fails ends in EndFailedShow, which
 * detaches the button and asks for availability again.
 */
#include "online/ads/UIButtonRV.h"

#include "online/ads/AdManager.h"
#include "shell/services/ServiceManager.h"

namespace Zendra::Ads {

void UIHndButtonRV::Initialize(engine::SceneAction<> clickAction) {
    if (engine::Button* button = m_btnReward.get()) {
        // Clearing first means that a repeated Initialize still leaves a single click action.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(std::move(clickAction));
    }
}

void UIHndButtonRV::ShowButton(bool bShow) {
    if (engine::Entity* entity = m_objButton.get()) entity->SetActive(bShow);
}

void UIHndButtonRV::SetRewardText(const std::string& textId) {
    if (engine::Label* label = m_txtReward.get()) label->setText(textId);
}

void UIButtonRV::Initialize(engine::SceneAction<> onComplete, const std::string& logValue) {
    m_isRewardAgain = true;
    // The action joins the listeners already on the event; it does not replace them.
    m_eventOnRewardComplete.AddListener(std::move(onComplete));
    m_szLogValue = logValue;
}

void UIButtonRV::Awake() {
    engine::Ref<UIButtonRV> self(this);
    auto bind = [self](void (UIButtonRV::*step)()) {
        return EventEx::On<>([self, step] {
            if (UIButtonRV* button = self.get()) (button->*step)();
        });
    };
    // Kept as members so that the same handler objects go to both Add and Delete. They must be
    // bound before Start, which may register them.
    m_onReady = bind(&UIButtonRV::OnReadyRewardVideo);
    m_onNoVideo = bind(&UIButtonRV::OnNoRewardVideo);
    m_onRewarded = bind(&UIButtonRV::OnRewardedVideo);
    m_onClosed = bind(&UIButtonRV::OnClosedVideo);
    m_onFailedToShow = bind(&UIButtonRV::OnFailedToShowVideo);
    m_onInitialized = bind(&UIButtonRV::OnAdManagerInitialized);
}

void UIButtonRV::Start() {
    m_uiHandle.Initialize(engine::SceneAction<>::Member(this, &UIButtonRV::OnClickOpenVideo));
    if (m_isHideUnloaded) m_uiHandle.ShowButton(false);
    if (AdManager::isInitialized())
        OnAdManagerInitialized();
    else
        AdManager::onInitialized.Add(m_onInitialized);
}

void UIButtonRV::OnEnable() {
    AdManager::LoadRewardVideo();
}

void UIButtonRV::OnDestroy() {
    RemoveRewardButton(this);
    AdManager::onInitialized.Delete(m_onInitialized);
    if (s_buttonOnShow.get() == this) s_buttonOnShow = nullptr;
}

void UIButtonRV::OnAdManagerInitialized() {
    AddRewardButton(this);
}

void UIButtonRV::OnReadyRewardVideo() {
    if (m_bPlayingVideo) return;
    // A one-time button that has paid (m_bRewarded true, m_isRewardAgain false) is not brought
    // back by a newly loaded video.
    if (!m_bRewarded || m_isRewardAgain) m_uiHandle.ShowButton(true);
}

void UIButtonRV::OnNoRewardVideo() {
    if (m_bPlayingVideo) return;
    if (m_isHideUnloaded) m_uiHandle.ShowButton(false);
}

void UIButtonRV::OnClickOpenVideo() {
    // A second touch while a video plays from this button starts nothing.
    if (m_bPlayingVideo) return;
    AdManager::CallbackLoadedRV(EventEx::On<>(this, &UIButtonRV::OnVideoAvailable),
                                EventEx::On<>(this, &UIButtonRV::OnVideoUnavailable));
}

void UIButtonRV::OnVideoAvailable() {
    LogEvent(EVENT_STARTED_PLAY);
    // The flags are reset before the show because a refused show runs EndFailedShow inside this
    // call; setting m_bPlayingVideo afterwards would leave the button ignoring touches.
    m_bRewarded = false;
    m_bPlayingVideo = true;
    m_bClosed = false;
    m_bCompletePaid = false;
    ShowRewardVideo(this);
}

void UIButtonRV::OnVideoUnavailable() {
    LogEvent(EVENT_FAILED_PLAY);
    m_eventOnVideoUnavailable.Invoke();
    AdManager::LoadRewardVideo();
    onVideoUnavailable.Call();
}

void UIButtonRV::OnRewardedVideo() {
    // Drops a repeated reward after the close, but lets through a first reward that comes late,
    // when m_bPlayingVideo is already false and m_bRewarded still is too.
    if (!m_bPlayingVideo && m_bRewarded) return;
    LogEvent(EVENT_REWARDED);
    m_bRewarded = true;
    AdManager::onRewardedVideo.Delete(m_onRewarded);
    m_eventOnReward.Invoke(m_bClosed);
    // Close first: the close finds m_bRewarded false and pays nothing, then this branch pays.
    // Reward first: m_bClosed is still false here, so OnClosedVideo pays.
    if (m_bClosed && !m_bCompletePaid) {
        m_bCompletePaid = true;
        m_eventOnRewardComplete.Invoke();
    }
}

void UIButtonRV::OnClosedVideo() {
    m_bPlayingVideo = false;
    m_bClosed = true;
    AdManager::onClosedVideo.Delete(m_onClosed);
    AdManager::onFailedToShowVideo.Delete(m_onFailedToShow);
    // A reward that comes after the close still reaches this button (it was the owner).
    m_eventOnClose.Invoke(m_bRewarded);
    if (m_bRewarded && !m_bCompletePaid) {
        m_bCompletePaid = true;
        m_eventOnRewardComplete.Invoke();
    }
    // m_bPlayingVideo is already false by now; otherwise both handlers would return early and the
    // button's look would not be refreshed.
    if (m_isRewardAgain) AdManager::CallbackLoadedRV(m_onReady, m_onNoVideo);
}

void UIButtonRV::OnFailedToShowVideo() {
    if (!m_bPlayingVideo) return;
    EndFailedShow();
}

void UIButtonRV::EndFailedShow() {
    m_bPlayingVideo = false;
    // Detached before the unavailable events go out, so a listener that starts another show does
    // not find this button still attached to the old one.
    AttachToVideo(false);
    if (s_buttonOnShow.get() == this) s_buttonOnShow = nullptr;
    OnVideoUnavailable();
    AdManager::CallbackLoadedRV(m_onReady, m_onNoVideo);
}

void UIButtonRV::AttachToVideo(bool bAttach) {
    if (bAttach) {
        AdManager::onClosedVideo.Add(m_onClosed);
        AdManager::onRewardedVideo.Add(m_onRewarded);
        AdManager::onFailedToShowVideo.Add(m_onFailedToShow);
    } else {
        AdManager::onClosedVideo.Delete(m_onClosed);
        AdManager::onRewardedVideo.Delete(m_onRewarded);
        AdManager::onFailedToShowVideo.Delete(m_onFailedToShow);
    }
}

void UIButtonRV::ShowRewardVideo(UIButtonRV* button) {
    if (!button || !engine::IsAlive(button->life())) return;
    ClearRewardVideo();
    s_buttonOnShow = button;
    // Attached before the show starts, so that an outcome raised during the call is not missed.
    button->AttachToVideo(true);
    if (!AdManager::ShowRewardVideo()) button->EndFailedShow();
}

void UIButtonRV::ClearRewardVideo() {
    // The former owner also loses its reward handler, so a late reward cannot be credited to it
    // once another button shows a video.
    if (UIButtonRV* previous = s_buttonOnShow.get()) previous->AttachToVideo(false);
    s_buttonOnShow = nullptr;
}

void UIButtonRV::AddRewardButton(UIButtonRV* button) {
    if (!button || !engine::IsAlive(button->life())) return;
    // Asks for the present state first, because the two events below tell only of later changes.
    AdManager::CallbackLoadedRV(button->m_onReady, button->m_onNoVideo);
    AdManager::onLoadedRewardVideo.Add(button->m_onReady);
    AdManager::onUnavailableRewardVideo.Add(button->m_onNoVideo);
}

void UIButtonRV::RemoveRewardButton(UIButtonRV* button) {
    if (!button) return;
    AdManager::onLoadedRewardVideo.Delete(button->m_onReady);
    AdManager::onUnavailableRewardVideo.Delete(button->m_onNoVideo);
    button->AttachToVideo(false);
}

void UIButtonRV::LogEvent(const char* name) const {
    ServiceManager::Analytics::LogEvent(
        name,
        {services::AnalyticsParameter(PARAMETER_REWARD_TYPE, m_szLogValue),
         services::AnalyticsParameter(PARAMETER_BUTTON_NAME, entity() ? entity()->name() : std::string())});
}

}  // namespace Zendra::Ads
