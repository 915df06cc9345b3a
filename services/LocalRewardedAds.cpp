#include "services/LocalRewardedAds.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "engine/device/Device.h"
#include "services/AdvertPresenter.h"
#include "services/InstalledService.h"
#include "services/LogRedaction.h"
#include "services/OnlineSettings.h"

namespace services {

namespace {

constinit InstalledService<IRewardedAds> s_installed;
std::atomic<AdvertPresenter*> s_presenter{nullptr};

}  // namespace

AdvertPresenter* AdvertPresenter::Installed() {
    return s_presenter.load();
}
void AdvertPresenter::Install(AdvertPresenter* presenter) {
    s_presenter.store(presenter);
}

std::shared_ptr<IRewardedAds> IRewardedAds::DefaultInstance() {
    return s_installed.Get([] { return std::make_shared<LocalRewardedAds>(); });
}

void IRewardedAds::SetDefaultInstance(std::shared_ptr<IRewardedAds> service) {
    s_installed.Set(std::move(service));
}

// What the service's adverts share with it: the simulation and its random source.
struct LocalRewardedAds::Shared {
    Simulation simulation;
    std::mutex mutex;
    std::mt19937 random;

    bool LoadFails() {
        std::lock_guard lock(mutex);
        return std::uniform_real_distribution<double>(0.0, 1.0)(random) < simulation.failureRate;
    }
};

class LocalRewardedAds::Ad : public RewardedAdBase {
public:
    Ad(std::shared_ptr<Shared> shared, std::weak_ptr<SerialTasks> tasks)
        : m_shared(std::move(shared)), m_tasks(std::move(tasks)) {}

    void Load() override {
        Post([](Ad& ad) {
            const double seconds = ad.m_shared->simulation.loadSeconds;
            if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable)
                ad.Fire(Report::FailedToLoad, "no network");
            else if (ad.m_shared->LoadFails())
                ad.Fire(Report::FailedToLoad, "no fill");
            else
                ad.Fire(Report::Loaded);
        });
    }

    void Show() override {
        if (!TakeLoaded()) {
            Post([](Ad& ad) { ad.Fire(Report::FailedToShow, "the advert is not loaded"); });
            return;
        }
        Post([](Ad& ad) { ad.Fire(Report::Opening); });
        AdvertPresenter* presenter = AdvertPresenter::Installed();
        if (!presenter) {
            Finish(true);
            return;
        }
        std::weak_ptr<RewardedAdBase> self = weak_from_this();
        presenter->Present(m_shared->simulation.countdownSeconds, [self](bool watched) {
            if (auto ad = self.lock()) static_cast<Ad&>(*ad).Finish(watched);
        });
    }

private:
    void Finish(bool watched) {
        const bool rewardAfterClose = m_shared->simulation.rewardAfterClose;
        Post([watched, rewardAfterClose](Ad& ad) {
            if (watched && !rewardAfterClose) ad.Fire(Report::EarnedReward);
            ad.Fire(Report::Closed);
            if (watched && rewardAfterClose) ad.Fire(Report::EarnedReward);
        });
    }

    // Runs `step` on the service's thread while the advert and the service live.
    template <class Step>
    void Post(Step step) {
        auto tasks = m_tasks.lock();
        if (!tasks) return;
        std::weak_ptr<RewardedAdBase> self = weak_from_this();
        tasks->Enqueue([self, step] {
            if (auto ad = self.lock()) step(static_cast<Ad&>(*ad));
        });
    }

    std::shared_ptr<Shared> m_shared;
    std::weak_ptr<SerialTasks> m_tasks;
};

LocalRewardedAds::LocalRewardedAds()
    : LocalRewardedAds([] {
          const AdvertSettings& settings = OnlineSettings::Get().adverts;
          Simulation simulation;
          simulation.loadSeconds = settings.loadSeconds;
          simulation.failureRate = settings.failureRate;
          simulation.countdownSeconds = settings.countdownSeconds;
          return simulation;
      }()) {}

LocalRewardedAds::LocalRewardedAds(Simulation simulation, unsigned seed)
    : m_shared(std::make_shared<Shared>()), m_tasks(std::make_shared<SerialTasks>()) {
    m_shared->simulation = simulation;
    m_shared->random.seed(seed);
}

LocalRewardedAds::~LocalRewardedAds() {
    m_tasks->JoinAll();
}

void LocalRewardedAds::Initialize(const std::string& applicationId, int consentMode,
                                  std::function<void(const std::string&)> onConsentCompleted) {
    engine::Log::Write(engine::LogLevel::Info, "LocalRewardedAds: initialised for the application '" +
                                                   ShortId(applicationId) + "', consent mode " +
                                                   std::to_string(consentMode));
    m_tasks->Enqueue([done = std::move(onConsentCompleted)] {
        if (done) done("consent not required on this machine");
    });
}

std::shared_ptr<IRewardedAd> LocalRewardedAds::CreateRewardedAd(const std::string& placementId) {
    return std::make_shared<Ad>(m_shared, m_tasks);
}

}  // namespace services
