// The rewarded payouts reached through a simulated advert, headless: the local advertising service
// loads, shows and reports on its own thread, the button's completion calls the payout.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "game/ai/AIPlayManager.h"
#include "online/ads/AdManager.h"
#include "online/ads/UIButtonRV.h"
#include "services/LocalRewardedAds.h"
#include "tests/game/play/PlayFixture.h"

namespace game_testing {
namespace {

using Moonfield::PlayBoard;
using Moonfield::PlayManager;
using Zendra::Ads::AdManager;
using Zendra::Ads::UIButtonRV;
using Zendra::EventEx::On;

class StartRecorder : public PlayManager {
public:
    std::vector<int> started;

protected:
    // Keeps the super bet a hand would start with, in place of starting it.
    void RecvStartPlay(bool, int iSuperBet) override { started.push_back(iSuperBet); }
};

// Puts a simulated advertising service under a real advert manager, so a payout is reached by the
// same steps as a player's touch.
class RewardedAdvertPayoutTest : public PlayTest {
protected:
    RewardedAdvertPayoutTest() {
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        services::LocalRewardedAds::Simulation simulation;
        // No load time, so that the waits below stay far from their limit.
        simulation.loadSeconds = 0;
        // Installed before the advert manager is added, so the manager finds this service from its
        // first step.
        services::IRewardedAds::SetDefaultInstance(
            std::make_shared<services::LocalRewardedAds>(simulation, 7));
        adManager = engine::Entity::Create("AdManager")->AddComponent<AdManager>();
    }
    // The manager goes first, and a frame lets its removal take effect while the service is still
    // installed. The play state is reset after this, by the base destructor.
    ~RewardedAdvertPayoutTest() override {
        engine.Destroy(adManager->entity());
        Frames(1);
        services::IRewardedAds::SetDefaultInstance(nullptr);
    }

    // Frames until `done` holds, the service answering on its thread; false after two seconds.
    template <class Done>
    bool FramesUntil(Done done) {
        // A steady clock, so a change of the system time cannot shorten or lengthen the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The condition is tested before the time limit, so one that already holds needs no frame
        // at all.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            // Gives the service's own thread time to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // An offer whose completion pays `payout`, touched once its video is ready.
    UIButtonRV* WatchAdvertFor(void (*payout)()) {
        engine::Entity* shown = engine::RectTransform::CreateEntity("RvButton");
        auto* touch = shown->AddComponent<engine::Button>();
        UIButtonRV* button = engine::Entity::Create("RvButtonHolder")->AddComponent<UIButtonRV>();
        button->m_uiHandle.m_objButton = shown;
        button->m_uiHandle.m_btnReward = touch;
        // Takes a plain function without arguments, which is why the static payout requests can be
        // passed as they are.
        button->m_eventOnRewardComplete.AddListener(payout);
        // The touch has to wait until a video is loaded, since the load is answered from another
        // thread.
        EXPECT_TRUE(FramesUntil([] { return AdManager::isLoadedRewardVideo(); }));
        EXPECT_TRUE(touch->Click());
        // The callers check the payout as soon as this function returns, so it first waits for the
        // video to end.
        EXPECT_TRUE(FramesUntil([button] { return !button->isPlayingVideo(); }));
        return button;
    }

    AdManager* adManager = nullptr;
};

TEST_F(RewardedAdvertPayoutTest, AWatchedAdvertRestoresABankruptPlayer) {
    engine::Entity::Create("PlayManager")->AddComponent<Moonfield::AIPlayManager>();
    LoadLocal();
    // The same setup as for a direct request: a previous balance of 1200, nothing left, and a lost
    // hand on the board.
    PlayManager::playerMoney().setValue(1200);
    PlayManager::playerMoney().setValue(0);
    PlayBoard::currentStatus.setValue(PlayBoard::STATUS::LOSE);
    std::vector<std::int64_t> restored;
    PlayManager::onRvRestoreBankruptcy.Add(
        On<std::int64_t>([&](std::int64_t amount) { restored.push_back(amount); }));
    WatchAdvertFor(&PlayManager::ReqRvRestoreBankruptcy);
    // Exactly one entry: the completed advert must pay once.
    EXPECT_EQ(restored, std::vector<std::int64_t>{1200});
    EXPECT_EQ(PlayManager::playerMoney().Value(), 1200);
}

TEST_F(RewardedAdvertPayoutTest, AWatchedAdvertAnswersTheSuperBetTenFold) {
    auto* manager = engine::Entity::Create("PlayManager")->AddComponent<StartRecorder>();
    // Written straight into the list, so no status event is raised. Five results are as many as
    // the list holds before the next hand empties it.
    PlayManager::superBetStatus() = {true, false, true, true, false};
    // The listener takes the offer and does nothing with it, so the hand stays unstarted until the
    // advert's completion gives the answer.
    PlayManager::onSuperBet.Add(On<int, int>([](int, int) {}));
    PlayManager::ProcSuperBet();
    ASSERT_TRUE(manager->started.empty());
    WatchAdvertFor(&PlayManager::OnMultiSuperBet);
    // One start with a super bet of 50, and no second one from the offer itself.
    EXPECT_EQ(manager->started, std::vector<int>{50});
}

}  // namespace
}  // namespace game_testing
