#pragma once
// What every rewarded advert of the stand-ins shares: its handlers held under a lock, and the way one is
// run: copied out of the lock, with the advert kept alive until the handler returns, never after Destroy.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "services/IRewardedAds.h"

namespace services {

class RewardedAdBase : public IRewardedAd, public std::enable_shared_from_this<RewardedAdBase> {
public:
    void SetHandlers(RewardedAdHandlers handlers) override;
    bool IsLoaded() const override;
    void Destroy() override;

    bool isDestroyed() const;

protected:
    enum class Report { Loaded, FailedToLoad, Opening, FailedToShow, EarnedReward, Closed };

    // Runs the handler of `report` on the calling thread; nothing once destroyed. Loaded and a failure
    // to load set the loaded state first.
    void Fire(Report report, const std::string& message = {});
    // Takes the loaded advert for a show: false when none was loaded.
    bool TakeLoaded();

private:
    mutable std::mutex m_mutex;
    RewardedAdHandlers m_handlers;
    bool m_loaded = false;
    bool m_destroyed = false;
};

}  // namespace services
