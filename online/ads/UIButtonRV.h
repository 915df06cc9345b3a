#pragma once
// The scene button that offers a rewarded video: shown while a video is ready, it plays the video through
// the advert manager when touched and reports the outcome through its scene events; the completion event
// pays the reward, once per video whichever of the reward and the close comes first, and never after the
// button is gone. Only one button owns the video being shown.
#include <string>

#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/SceneEvent.h"

namespace Zendra::Ads {

// The button's widgets; each may be missing.
struct UIHndButtonRV {
    engine::Ref<engine::Entity> m_objButton;
    engine::Ref<engine::Button> m_btnReward;
    engine::Ref<engine::Label> m_txtReward;

    void Initialize(engine::SceneAction<> clickAction);
    void ShowButton(bool bShow);
    void SetRewardText(const std::string& textId);
};

class UIButtonRV : public engine::Component {
public:
    static constexpr const char* EVENT_STARTED_PLAY = "RewardVideo_StartedPlay";
    static constexpr const char* EVENT_FAILED_PLAY = "RewardVideo_FailedPlay";
    static constexpr const char* EVENT_REWARDED = "RewardVideo_Rewarded";
    static constexpr const char* PARAMETER_REWARD_TYPE = "RewardType";
    static constexpr const char* PARAMETER_BUTTON_NAME = "ButtonName";

    static inline EventEx::Type<> onVideoUnavailable;

    UIHndButtonRV m_uiHandle;
    bool m_isRewardAgain = false;
    bool m_isHideUnloaded = false;
    engine::SceneEvent<bool> m_eventOnReward;
    engine::SceneEvent<bool> m_eventOnClose;
    engine::SceneEvent<> m_eventOnRewardComplete;
    engine::SceneEvent<> m_eventOnVideoUnavailable;
    std::string m_szLogValue;

    void Initialize(engine::SceneAction<> onComplete, const std::string& logValue);

    bool isRewardFinished() const { return m_bRewarded && !m_isRewardAgain; }
    bool isPlayingVideo() const { return m_bPlayingVideo; }

    void OnClickOpenVideo();
    void OnVideoAvailable();
    void OnVideoUnavailable();
    void OnRewardedVideo();
    void OnClosedVideo();
    void OnFailedToShowVideo();
    void OnReadyRewardVideo();
    void OnNoRewardVideo();
    void OnAdManagerInitialized();

    static void ShowRewardVideo(UIButtonRV* button);
    static void ClearRewardVideo();
    static void AddRewardButton(UIButtonRV* button);
    static void RemoveRewardButton(UIButtonRV* button);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void LogEvent(const char* name) const;
    void AttachToVideo(bool bAttach);
    // A show that did not happen: back to the ready or unavailable look, with the unavailable events.
    void EndFailedShow();

    bool m_bPlayingVideo = false;
    bool m_bClosed = false;
    bool m_bRewarded = false;
    bool m_bCompletePaid = false;

    // The handlers this button gives the advert events: closures that reach the button only while it
    // lives, so a handler list copied before its destruction never calls into a freed button.
    EventEx::On<> m_onReady, m_onNoVideo, m_onRewarded, m_onClosed, m_onFailedToShow, m_onInitialized;

    static inline engine::Ref<UIButtonRV> s_buttonOnShow;
};

}  // namespace Zendra::Ads
