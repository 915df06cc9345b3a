#pragma once
// The advertising service of tests: it reports only when the test says so, from the thread the test
// calls on. It records its initialisation and every advert it made, with their loads and shows.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/RewardedAdBase.h"

namespace services {

class ScriptedRewardedAd : public RewardedAdBase {
public:
    explicit ScriptedRewardedAd(std::string placementId) : m_placementId(std::move(placementId)) {}

    void Load() override { ++m_loads; }
    void Show() override {
        ++m_shows;
        m_shownWhileLoaded += TakeLoaded() ? 1 : 0;
    }

    const std::string& placementId() const { return m_placementId; }
    int loads() const { return m_loads; }
    int shows() const { return m_shows; }
    int shownWhileLoaded() const { return m_shownWhileLoaded; }

    // The service's reports, on the calling thread.
    void FireLoaded() { Fire(Report::Loaded); }
    void FireFailedToLoad(const std::string& message = "no fill") { Fire(Report::FailedToLoad, message); }
    void FireOpening() { Fire(Report::Opening); }
    void FireFailedToShow(const std::string& message = "refused") { Fire(Report::FailedToShow, message); }
    void FireReward() { Fire(Report::EarnedReward); }
    void FireClosed() { Fire(Report::Closed); }

private:
    std::string m_placementId;
    std::atomic<int> m_loads{0};
    std::atomic<int> m_shows{0};
    std::atomic<int> m_shownWhileLoaded{0};
};

class ScriptedRewardedAds : public IRewardedAds {
public:
    void Initialize(const std::string& applicationId, int consentMode,
                    std::function<void(const std::string&)> onConsentCompleted) override {
        std::lock_guard lock(m_mutex);
        m_applicationId = applicationId;
        m_consentMode = consentMode;
        m_onConsent = std::move(onConsentCompleted);
    }

    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& placementId) override {
        auto ad = std::make_shared<ScriptedRewardedAd>(placementId);
        std::lock_guard lock(m_mutex);
        m_ads.push_back(ad);
        return ad;
    }

    // Completes the consent on the calling thread; false when Initialize was not called.
    bool CompleteConsent(const std::string& result = "confirmed") {
        std::function<void(const std::string&)> done;
        {
            std::lock_guard lock(m_mutex);
            done = m_onConsent;
        }
        if (!done) return false;
        done(result);
        return true;
    }

    std::string applicationId() const {
        std::lock_guard lock(m_mutex);
        return m_applicationId;
    }
    int consentMode() const {
        std::lock_guard lock(m_mutex);
        return m_consentMode;
    }
    // How many adverts were made.
    std::size_t made() const {
        std::lock_guard lock(m_mutex);
        return m_ads.size();
    }
    // The last advert made, while its owner keeps it (none once it was let go): the service holds its
    // adverts weakly, as a network's objects are owned by their caller.
    std::shared_ptr<ScriptedRewardedAd> last() const {
        std::lock_guard lock(m_mutex);
        return m_ads.empty() ? nullptr : m_ads.back().lock();
    }

private:
    mutable std::mutex m_mutex;
    std::string m_applicationId;
    int m_consentMode = -1;
    std::function<void(const std::string&)> m_onConsent;
    std::vector<std::weak_ptr<ScriptedRewardedAd>> m_ads;
};

}  // namespace services
