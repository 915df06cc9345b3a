/*
 * Runs the cycle of loading, showing, rewarding and reloading a rewarded advert. Start hands the
 * settings to the service; the consent answer publishes the placement id, sets the initialised
 * flag and queues the first preload. Service callbacks change the shared state under s_lock and
 * put handler lists in a queue, which Update drains on the main thread. Closing an advert
 * immediately requests the next one, so rewardedAd and s_shownAd can be two different adverts
 * while a reward is outstanding.
 */
#include "online/ads/AdManager.h"

#include <utility>

#include "core/components/NetworkStatus.h"
#include "core/log/DebugEmpty.h"
#include "services/IRewardedAds.h"
#include "services/LogRedaction.h"
#include "services/OnlineSettings.h"

namespace Zendra::Ads {

namespace {

bool IsReachable(engine::NetworkReachability status) {
    return status != engine::NetworkReachability::NotReachable;
}

}  // namespace

bool AdManager::isInitialized() {
    std::lock_guard lock(s_lock);
    return s_isInitialized;
}

bool AdManager::isLoadedRewardVideo() {
    if (!IsReachable(engine::Device::internetReachability())) return false;
    std::lock_guard lock(s_lock);
    return rewardedAd && rewardedAd->IsLoaded();
}

void AdManager::LoadRewardVideo() {
    if (!isInitialized()) {
        Debug::LogWarning("AdManager.LoadRewardVideo() is failed - not initialized!");
        return;
    }
    // The advert is asked directly, because isLoadedRewardVideo is also false offline: going by
    // that, a return to the game without network would throw away a loaded advert.
    bool loaded = false;
    {
        std::lock_guard lock(s_lock);
        loaded = rewardedAd && rewardedAd->IsLoaded();
    }
    if (!loaded) LoadAdRVs();
}

bool AdManager::ShowRewardVideo() {
    if (!isInitialized()) {
        Debug::LogWarning("AdManager.ShowRewardVideo() is failed - not initialized!");
        return false;
    }
    return ShowAdRVs();
}

void AdManager::CallbackLoadedRV(const EventEx::On<>& onLoaded, const EventEx::On<>& onNotLoaded) {
    Debug::LogFormat("AdManager.CallbackLoadedRV({0}, {1})", EventEx::ToLogString(onLoaded),
                     EventEx::ToLogString(onNotLoaded));
    CallbackLoadedRv(onLoaded, onNotLoaded);
}

bool AdManager::CallbackLoadedRv(const EventEx::On<>& onLoaded, const EventEx::On<>& onNotLoaded) {
    // A loaded advert cannot play without the network, so it is offered as unavailable then.
    const EventEx::On<>& pick = isLoadedRewardVideo() ? onLoaded : onNotLoaded;
    if (pick.isEmpty()) return false;
    pick();
    return true;
}

// Returns true as well when a load is already running; false means that nothing was requested. The
// state is checked in two locked blocks because DestroyAdRVs takes s_lock itself, and a std::mutex
// must not be locked twice by one thread.
bool AdManager::LoadAdRVs() {
    std::shared_ptr<services::IRewardedAd> ad;
    {
        std::lock_guard lock(s_lock);
        if (!s_isInitialized || !s_service) {
            Debug::LogError("AdManager.LoadAdRVs() - not initialized");
            return false;
        }
        if (s_bIsLoadingAdRv) return true;
    }
    DestroyAdRVs();
    {
        std::lock_guard lock(s_lock);
        if (s_bIsLoadingAdRv) return true;  // another thread started one meanwhile
        ad = s_service->CreateRewardedAd(s_szAdUnitId_RewardVideo);
        if (!ad) {
            Debug::LogError("AdManager.LoadAdRVs() - the service made no advert");
            return false;
        }
        // Stored before Load is called: the load handlers ignore an advert that is not rewardedAd,
        // so an early answer would otherwise be dropped.
        rewardedAd = ad;
        s_bIsLoadingAdRv = true;
    }
    // The handlers hold the advert weakly: the advert holds them.
    std::weak_ptr<services::IRewardedAd> weak = ad;
    services::RewardedAdHandlers handlers;
    handlers.onLoaded = [weak] { HandleRewardedAdLoaded(weak.lock()); };
    handlers.onFailedToLoad = [weak](const std::string& message) {
        HandleRewardedAdFailedToLoad(weak.lock(), message);
    };
    handlers.onOpening = [] { HandleRewardedAdOpening(); };
    handlers.onFailedToShow = [](const std::string& message) { HandleRewardedAdFailedToShow(message); };
    handlers.onUserEarnedReward = [] { HandleUserEarnedReward(); };
    handlers.onClosed = [] { HandleRewardedAdClosed(); };
    // The handlers go in before the load starts, and both calls run without s_lock, since the load
    // handlers lock it themselves.
    ad->SetHandlers(std::move(handlers));
    ad->Load();
    return true;
}

bool AdManager::ShowAdRVs() {
    std::shared_ptr<services::IRewardedAd> ad;
    {
        std::lock_guard lock(s_lock);
        // Unlike isLoadedRewardVideo this does not test the network; only the advert's own state
        // decides.
        if (!rewardedAd || !rewardedAd->IsLoaded()) return false;
        ad = rewardedAd;
        if (s_shownAd && s_shownAd != ad) s_shownAd->Destroy();
        s_shownAd = ad;
        // Set before Show, so that a reward or a failure reported during that call clears it and
        // is not overwritten afterwards.
        s_bAwaitingReward = true;
    }
    ad->Show();
    return true;
}

// Empties rewardedAd but spares a shown advert that still owes its reward. Say A is shown and
// closes unpaid: A stays in s_shownAd while B is loaded. If A then pays, OnRewardedAdVs destroys
// it; if B is dropped first, this method retires A. If A had paid before its close, it is
// destroyed here at once.
void AdManager::DestroyAdRVs() {
    std::shared_ptr<services::IRewardedAd> destroyed, retired;
    {
        std::lock_guard lock(s_lock);
        destroyed = std::exchange(rewardedAd, nullptr);
        s_bIsLoadingAdRv = false;
        if (destroyed && destroyed == s_shownAd && s_bAwaitingReward) {
            destroyed = nullptr;  // kept for its reward
        } else if (s_shownAd) {
            retired = std::exchange(s_shownAd, nullptr);
            // The same advert can sit in both holders; it must be destroyed once only.
            if (retired == destroyed) retired = nullptr;
            s_bAwaitingReward = false;
        }
    }
    // Outside the lock: an advert destroyed from inside its own handler lives on until that handler
    // returns (the service keeps it), and its destroy may wait on the service.
    if (retired) retired->Destroy();
    if (destroyed) destroyed->Destroy();
}

void AdManager::OnAwake() {
    const services::AdvertSettings& settings = services::OnlineSettings::Get().adverts;
    adAppID = settings.applicationId;
    gdprType = settings.consentMode;
    adUnitId_RewardVideo = settings.placementId;
}

void AdManager::Start() {
    NetworkStatus::currentStatus.AddObserver(
        EventEx::On<engine::NetworkReachability>(this, &AdManager::OnNetworkStatus), false);
    std::shared_ptr<services::IRewardedAds> service = services::IRewardedAds::DefaultInstance();
    {
        std::lock_guard lock(s_lock);
        s_service = service;
        s_szConfiguredAdUnitId = adUnitId_RewardVideo;
    }
    Debug::LogFormat("AdManager.Start() - initialising the advertising service for '{0}'",
                     services::ShortId(adAppID));
    // Comes after the service and the id are stored: the consent answer reads the id, and the
    // preload it queues needs the service.
    service->Initialize(adAppID, gdprType, [](const std::string& result) { onAdConsentCompleted(result); });
}

void AdManager::Update() {
    DrainQueue();
}

void AdManager::OnApplicationPause(bool paused) {
    // On return to the foreground a load starts unless one is ready or running; before
    // initialisation this only logs a warning.
    if (!paused) LoadRewardVideo();
}

void AdManager::OnQuit() {
    NetworkStatus::currentStatus.DelObserver(
        EventEx::On<engine::NetworkReachability>(this, &AdManager::OnNetworkStatus));
    Reset();
}

void AdManager::onAdConsentCompleted(const std::string& result) {
    Debug::LogFormat("AdManager.onAdConsentCompleted({0})", result);
    // The id must be in place before the initialised flag is set, because that flag lets LoadAdRVs
    // create an advert with it.
    InitReward();
    OnInitialized();
}

void AdManager::InitReward() {
    std::lock_guard lock(s_lock);
    s_szAdUnitId_RewardVideo = s_szConfiguredAdUnitId;
}

void AdManager::OnInitialized() {
    {
        std::lock_guard lock(s_lock);
        s_isInitialized = true;
    }
    // Queued, not called, since this may be a service thread and PreLoadAd can run handlers. It
    // goes in ahead of onInitialized, so those handlers run after the preload.
    Queue(EventEx::On<>(&AdManager::PreLoadAd));
    QueueEvent(onInitialized);
}

void AdManager::PreLoadAd() {
    // An advert already in memory is announced again, so onLoadedRewardVideo handlers can run more
    // than once for the same advert, for example after each reconnection.
    if (isLoadedRewardVideo())
        onLoadedRewardVideo.Call();
    else
        LoadAdRVs();
}

void AdManager::OnNetworkStatus(engine::NetworkReachability status) {
    if (!isInitialized()) return;
    if (IsReachable(status))
        PreLoadAd();
    else
        onUnavailableRewardVideo.Call();
}

void AdManager::HandleRewardedAdLoaded(const std::shared_ptr<services::IRewardedAd>& ad) {
    {
        std::lock_guard lock(s_lock);
        if (!ad || ad != rewardedAd) return;  // an advert replaced meanwhile
    }
    OnLoadedAdRVs(true);
}

void AdManager::HandleRewardedAdFailedToLoad(const std::shared_ptr<services::IRewardedAd>& ad,
                                             const std::string& message) {
    Debug::LogWarning("HandleRewardedAdFailedToLoad event received with message: " + message);
    {
        std::lock_guard lock(s_lock);
        // A late failure of a replaced advert must not destroy its successor.
        if (!ad || ad != rewardedAd) return;
    }
    DestroyAdRVs();
    // Only clears the loading flag: a failed load raises no event and is not retried here. A
    // resume, a network change or an explicit request starts the next one.
    OnLoadedAdRVs(false);
}

void AdManager::HandleRewardedAdOpening() {
    Debug::Log("HandleRewardedAdOpening event received");
}

void AdManager::HandleRewardedAdFailedToShow(const std::string& message) {
    Debug::LogWarning("HandleRewardedAdFailedToShow event received with message: " + message);
    {
        std::lock_guard lock(s_lock);
        // No reward is expected any more, so the next DestroyAdRVs may destroy this advert instead
        // of keeping it.
        s_bAwaitingReward = false;
    }
    QueueEvent(onFailedToShowVideo);
}

void AdManager::HandleUserEarnedReward() {
    OnRewardedAdVs();
}

void AdManager::HandleRewardedAdClosed() {
    OnClosedAdRVs();
}

void AdManager::OnLoadedAdRVs(bool bSuccess) {
    {
        std::lock_guard lock(s_lock);
        s_bIsLoadingAdRv = false;
    }
    if (bSuccess) QueueEvent(onLoadedRewardVideo);
}

void AdManager::OnRewardedAdVs() {
    std::shared_ptr<services::IRewardedAd> paid;
    {
        std::lock_guard lock(s_lock);
        s_bAwaitingReward = false;
        // A shown advert already replaced by the next one has nothing left to report.
        if (s_shownAd && s_shownAd != rewardedAd) paid = std::exchange(s_shownAd, nullptr);
    }
    QueueEvent(onRewardedVideo);
    if (paid) paid->Destroy();
}

void AdManager::OnClosedAdRVs() {
    // Queued before the next load starts, so the close handlers run ahead of the handlers for the
    // new advert's load.
    QueueEvent(onClosedVideo);
    LoadAdRVs();
}

void AdManager::QueueEvent(const AdEvent& event) {
    // The list is taken when the event happens, not when the queue is drained: a handler added in
    // between misses this event.
    EventEx::On<> handlers = event.Get();
    if (handlers.isEmpty()) return;
    Queue(std::move(handlers));
}

void AdManager::Queue(EventEx::On<> work) {
    std::lock_guard lock(s_queueLock);
    s_queueCallbacks.push_back(std::move(work));
}

// Takes one item at a time and runs it with the lock released, so work may queue more work; that
// is run in the same call, before the loop ends.
void AdManager::DrainQueue() {
    while (true) {
        EventEx::On<> work;
        {
            std::lock_guard lock(s_queueLock);
            if (s_queueCallbacks.empty()) return;
            work = std::move(s_queueCallbacks.front());
            s_queueCallbacks.pop_front();
        }
        if (!work.isEmpty()) work();
    }
}

void AdManager::Reset() {
    std::shared_ptr<services::IRewardedAd> current, shown;
    // Keeps the service referenced until the method returns, so that letting go of it happens
    // outside both locks.
    std::shared_ptr<services::IRewardedAds> service;
    {
        std::lock_guard lock(s_lock);
        current = std::exchange(rewardedAd, nullptr);
        shown = std::exchange(s_shownAd, nullptr);
        service = std::exchange(s_service, nullptr);
        s_isInitialized = false;
        s_bIsLoadingAdRv = false;
        s_bAwaitingReward = false;
        s_szAdUnitId_RewardVideo.clear();
        s_szConfiguredAdUnitId.clear();
    }
    if (current) current->Destroy();
    if (shown) shown->Destroy();
    // Cleared last, so that events queued while the adverts were being destroyed are dropped too.
    std::lock_guard lock(s_queueLock);
    s_queueCallbacks.clear();
}

}  // namespace Zendra::Ads
