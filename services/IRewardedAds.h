#pragma once
// The platform's rewarded-video advertising service: initialised once with the application id and a
// consent mode (its completion reported with the consent's result text), it makes rewarded adverts for
// a placement id. Each advert loads, says whether it is loaded, shows and is destroyed; it reports
// through its six handlers, on a thread of the service, never inside the call that caused the report.
// The earned reward and the close of a shown advert come in either order.
#include <functional>
#include <memory>
#include <string>

namespace services {

struct RewardedAdHandlers {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void()> onUserEarnedReward;
    std::function<void()> onClosed;
};

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;

    virtual void SetHandlers(RewardedAdHandlers handlers) = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // No handler runs after this returns, except one already running; the advert object itself lives
    // on while one of its handlers runs.
    virtual void Destroy() = 0;
};

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;

    virtual void Initialize(const std::string& applicationId, int consentMode,
                            std::function<void(const std::string& consentResult)> onConsentCompleted) = 0;
    virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& placementId) = 0;

    // The installed service; the local simulation (with the settings of the data folder) when none was
    // installed. Safe from any thread.
    static std::shared_ptr<IRewardedAds> DefaultInstance();
    static void SetDefaultInstance(std::shared_ptr<IRewardedAds> service);
};

}  // namespace services
