#pragma once
// The application's rewarded video adverts: at most one loaded, shown on request, the advertising
// service's callbacks (on its own thread) turned into events that run on the main thread.
// The events are defined in this header, so that the framework's pause popup, one layer below, can hear
// a video close without linking the online services.
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "core/behaviours/AppSingleton.h"
#include "core/events/EventEx.h"
#include "engine/device/Device.h"
#include "online/ads/AdEvent.h"

namespace services {
class IRewardedAd;
class IRewardedAds;
}  // namespace services

namespace Zendra::Ads {

class AdManager : public AppSingleton<AdManager> {
public:
    static inline AdEvent onInitialized;
    static inline AdEvent onLoadedRewardVideo;
    static inline AdEvent onRewardedVideo;
    static inline AdEvent onClosedVideo;
    static inline AdEvent onUnavailableRewardVideo;
    // The service could not show the video it was asked to (queued, as the close would have been).
    static inline AdEvent onFailedToShowVideo;

    // The settings, from the data folder's online settings when the manager wakes.
    std::string adAppID;
    int gdprType = 1;
    std::string adUnitId_RewardVideo;

    static bool isInitialized();
    // The device has internet, an advert exists and it is loaded.
    static bool isLoadedRewardVideo();
    static void LoadRewardVideo();
    // False when nothing was handed to the service (not initialised, no loaded advert).
    static bool ShowRewardVideo();
    static void CallbackLoadedRV(const EventEx::On<>& onLoaded, const EventEx::On<>& onNotLoaded);
    // Picks onLoaded while isLoadedRewardVideo holds, else onNotLoaded, and runs it at once; false for an
    // empty pick.
    static bool CallbackLoadedRv(const EventEx::On<>& onLoaded, const EventEx::On<>& onNotLoaded);

    static bool LoadAdRVs();
    static bool ShowAdRVs();
    static void DestroyAdRVs();

    // The steps of the consent's completion, which may come on any thread: they touch only the shared
    // state (the instance's placement id was copied when the manager started).
    static void PreLoadAd();
    static void InitReward();
    static void OnInitialized();
    static void onAdConsentCompleted(const std::string& result);
    void OnNetworkStatus(engine::NetworkReachability status);

    // Runs the work the service's threads queued (the manager does it every frame).
    static void DrainQueue();

protected:
    void OnAwake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnQuit() override;

private:
    static void HandleRewardedAdLoaded(const std::shared_ptr<services::IRewardedAd>& ad);
    static void HandleRewardedAdFailedToLoad(const std::shared_ptr<services::IRewardedAd>& ad,
                                             const std::string& message);
    static void HandleRewardedAdOpening();
    static void HandleRewardedAdFailedToShow(const std::string& message);
    static void HandleUserEarnedReward();
    static void HandleRewardedAdClosed();
    static void OnLoadedAdRVs(bool bSuccess);
    static void OnRewardedAdVs();
    static void OnClosedAdRVs();

    // Queues the handlers `event` holds now; nothing when it holds none.
    static void QueueEvent(const AdEvent& event);
    static void Queue(EventEx::On<> work);
    // Drops every advert and queued item, back to uninitialised (the manager's end).
    static void Reset();

    // The state the service's threads share with the main thread, under s_lock.
    static inline std::mutex s_lock;
    static inline bool s_isInitialized = false;
    static inline std::string s_szAdUnitId_RewardVideo;
    static inline std::string s_szConfiguredAdUnitId;  // the instance's setting, copied at start
    static inline bool s_bIsLoadingAdRv = false;
    static inline std::shared_ptr<services::IRewardedAd> rewardedAd;
    // The shown advert whose reward has not come yet: a reward may follow its close, when the next
    // advert already replaced it, so it is destroyed only once it paid or the next replacement comes.
    static inline std::shared_ptr<services::IRewardedAd> s_shownAd;
    static inline bool s_bAwaitingReward = false;
    static inline std::shared_ptr<services::IRewardedAds> s_service;

    static inline std::mutex s_queueLock;
    static inline std::deque<EventEx::On<>> s_queueCallbacks;
};

}  // namespace Zendra::Ads
