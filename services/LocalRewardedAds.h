#pragma once
// The advertising service of this machine, a simulation of an advert network: a load takes the set time
// and fails at the set rate, or when the device has no network; a show goes to the installed advert
// presenter (the window's panel with its countdown) or, headless, is watched at once. Every report comes
// on the service's own worker thread, the earned reward before or after the close as set.
#include <memory>
#include <random>

#include "services/RewardedAdBase.h"
#include "services/SerialTasks.h"

namespace services {

class LocalRewardedAds : public IRewardedAds {
public:
    struct Simulation {
        double loadSeconds = 0.5;
        double failureRate = 0.0;
        int countdownSeconds = 5;
        bool rewardAfterClose = false;
    };

    // The simulation of the settings file.
    LocalRewardedAds();
    explicit LocalRewardedAds(Simulation simulation, unsigned seed = std::random_device{}());
    ~LocalRewardedAds() override;

    void Initialize(const std::string& applicationId, int consentMode,
                    std::function<void(const std::string&)> onConsentCompleted) override;
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& placementId) override;

    // Waits for the reports under way.
    void JoinAll() { m_tasks->JoinAll(); }

private:
    class Ad;
    struct Shared;

    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<SerialTasks> m_tasks;
};

}  // namespace services
