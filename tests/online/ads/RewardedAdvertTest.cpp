#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "online/ads/AdManager.h"
#include "online/ads/UIButtonRV.h"
#include "services/IRewardedAds.h"
#include "services/ScriptedRewardedAds.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra::Ads;
namespace EventEx = Zendra::EventEx;
using services::ScriptedRewardedAd;

namespace {

// The service's reports arrive on a thread of their own, as a network's do.
template <class F>
void OnServiceThread(F&& report) {
    std::thread thread(std::forward<F>(report));
    thread.join();
}

class RewardedAdvertTest : public testing_support::EngineTest {
protected:
    RewardedAdvertTest() {
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        services::IRewardedAds::SetDefaultInstance(ads);
        manager = engine::Entity::Create("AdManager")->AddComponent<AdManager>();
        Frames(1);
        OnServiceThread([this] { ads->CompleteConsent(); });
        Frames(1);  // the pre-load starts the first load
    }
    ~RewardedAdvertTest() override {
        engine.Destroy(manager->entity());
        Frames(1);
        services::IRewardedAds::SetDefaultInstance(nullptr);
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // A loaded advert, its load reported from the service's thread.
    std::shared_ptr<ScriptedRewardedAd> LoadAdvert() {
        auto ad = ads->last();
        OnServiceThread([ad] { ad->FireLoaded(); });
        Frames(1);
        return ad;
    }

    // A rewarded-advert button with its widgets, counting what its events say.
    struct Offer {
        UIButtonRV* button = nullptr;
        engine::Button* touch = nullptr;
        engine::Entity* shown = nullptr;
        int completions = 0, unavailable = 0;
        std::vector<std::string> events;
    };
    std::unique_ptr<Offer> PlaceButton(const std::string& name = "RewardButton") {
        auto offer = std::make_unique<Offer>();
        offer->shown = engine::RectTransform::CreateEntity(name);
        offer->touch = offer->shown->AddComponent<engine::Button>();
        engine::Entity* holder = engine::Entity::Create(name + "Holder");
        Offer* o = offer.get();
        offer->button = holder->AddComponent<UIButtonRV>();
        offer->button->m_uiHandle.m_objButton = offer->shown;
        offer->button->m_uiHandle.m_btnReward = offer->touch;
        offer->button->m_isHideUnloaded = true;
        offer->button->m_eventOnRewardComplete.AddListener([o] { ++o->completions; });
        offer->button->m_eventOnVideoUnavailable.AddListener([o] { ++o->unavailable; });
        offer->button->m_eventOnReward.AddListener(
            [o](bool closed) { o->events.push_back(closed ? "reward(closed)" : "reward"); });
        offer->button->m_eventOnClose.AddListener(
            [o](bool rewarded) { o->events.push_back(rewarded ? "close(rewarded)" : "close"); });
        Frames(1);
        return offer;
    }

    std::shared_ptr<services::ScriptedRewardedAds> ads = std::make_shared<services::ScriptedRewardedAds>();
    AdManager* manager = nullptr;
};

TEST_F(RewardedAdvertTest, InitialisationUsesTheSettingsAndPreLoadsOneAdvert) {
    EXPECT_FALSE(ads->applicationId().empty());
    ASSERT_EQ(ads->made(), 1u);
    EXPECT_FALSE(ads->last()->placementId().empty());
    EXPECT_EQ(ads->last()->loads(), 1);
    AdManager::LoadAdRVs();  // a load under way: no second advert
    EXPECT_EQ(ads->made(), 1u);
    // No log line carries the ids in full.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(ads->applicationId()), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(ads->last()->placementId()), std::string::npos) << line.text;
    }
}

// Each order in which a network may report a shown advert, the reports coming on another thread.
struct Order {
    const char* name;
    std::vector<std::string> reports;  // "reward", "close", "failLoad", "failShow", "destroyInClose"
    int completions;
    std::vector<std::string> buttonEvents;
    bool playingAfter;
    int unavailable;
};

class CallbackOrderTest : public RewardedAdvertTest, public ::testing::WithParamInterface<Order> {};

TEST_P(CallbackOrderTest, EveryOrderReachesTheButtonOnTheMainThreadAndPaysAtMostOnce) {
    const Order& order = GetParam();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> eventThreads;
    EventEx::On<> noteThread([&] { eventThreads.push_back(std::this_thread::get_id()); });
    AdManager::onClosedVideo.Add(noteThread);
    AdManager::onRewardedVideo.Add(noteThread);

    auto offer = PlaceButton();
    std::shared_ptr<ScriptedRewardedAd> ad;
    if (order.reports.front() == "failLoad") {
        ad = ads->last();
        OnServiceThread([ad] { ad->FireFailedToLoad(); });
        Frames(1);
        EXPECT_TRUE(ad->isDestroyed());
        EXPECT_FALSE(offer->shown->activeSelf());
        offer->button->OnClickOpenVideo();  // a touch that reaches it all the same
        EXPECT_EQ(ad->shows(), 0);
    } else {
        ad = LoadAdvert();
        EXPECT_TRUE(offer->shown->activeSelf());
        offer->touch->Click();
        EXPECT_TRUE(offer->button->isPlayingVideo());
        EXPECT_EQ(ad->shows(), 1);
        for (const std::string& report : order.reports) {
            OnServiceThread([&] {
                if (report == "reward") ad->FireReward();
                if (report == "close") ad->FireClosed();
                if (report == "failShow") ad->FireFailedToShow();
            });
            EXPECT_EQ(offer->completions, 0) << "nothing reaches the game before the frame";
            Frames(1);
        }
    }
    Frames(2);
    EXPECT_EQ(offer->completions, order.completions);
    EXPECT_EQ(offer->events, order.buttonEvents);
    EXPECT_EQ(offer->button->isPlayingVideo(), order.playingAfter);
    EXPECT_EQ(offer->unavailable, order.unavailable);
    for (auto id : eventThreads) EXPECT_EQ(id, mainThread);
    AdManager::onClosedVideo.Delete(noteThread);
    AdManager::onRewardedVideo.Delete(noteThread);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CallbackOrderTest,
    ::testing::Values(
        Order{"RewardBeforeClose", {"reward", "close"}, 1, {"reward", "close(rewarded)"}, false, 0},
        Order{"RewardAfterClose", {"close", "reward"}, 1, {"close", "reward(closed)"}, false, 0},
        Order{"ClosedWithoutReward", {"close"}, 0, {"close"}, false, 0},
        Order{"FailureToLoad", {"failLoad"}, 0, {}, false, 1},
        Order{"FailureToShow", {"failShow"}, 0, {}, false, 1},
        Order{"RewardTwice", {"reward", "reward", "close"}, 1, {"reward", "close(rewarded)"}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedAdvertTest, AnAdvertDestroyedInsideItsOwnCallbackLivesUntilTheCallbackReturns) {
    auto ad = ads->last();
    std::weak_ptr<ScriptedRewardedAd> watched = ad;
    // Only the manager and this test hold it; the test lets go, so the failure's destroy drops the last
    // other owner while the advert's own report is still running (ASan sees a use after free otherwise).
    ad.reset();
    OnServiceThread([watched] {
        if (auto running = watched.lock()) {
            running->FireFailedToLoad();
        }
    });
    Frames(1);
    EXPECT_TRUE(watched.expired());
    AdManager::LoadRewardVideo();
    // A closed video's handler destroys the shown advert for the next load in the same way.
    ad = LoadAdvert();
    ASSERT_TRUE(AdManager::ShowRewardVideo());
    watched = ad;
    ad.reset();
    OnServiceThread([watched] {
        if (auto running = watched.lock()) {
            running->FireReward();
            running->FireClosed();
        }
    });
    Frames(1);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(ads->made(), 3u);
}

TEST_F(RewardedAdvertTest, TheRewardOfADestroyedButtonIsNeverPaid) {
    auto offer = PlaceButton();
    auto ad = LoadAdvert();
    offer->touch->Click();
    OnServiceThread([ad] { ad->FireReward(); });  // queued with the button's handler
    engine.Destroy(offer->button->entity());
    Frames(1);
    OnServiceThread([ad] { ad->FireClosed(); });
    Frames(2);
    EXPECT_EQ(offer->completions, 0);
}

TEST_F(RewardedAdvertTest, ALoadedAdvertWithoutNetworkIsUnavailableAndATouchPlaysNothing) {
    auto offer = PlaceButton();
    auto ad = LoadAdvert();
    EXPECT_TRUE(offer->shown->activeSelf());
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    manager->OnNetworkStatus(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(offer->shown->activeSelf());
    EXPECT_FALSE(AdManager::isLoadedRewardVideo());
    offer->button->OnClickOpenVideo();  // a touch that reaches it all the same
    EXPECT_EQ(ad->shows(), 0);
    EXPECT_EQ(offer->unavailable, 1);
    EXPECT_FALSE(offer->button->isPlayingVideo());
    // The network back with the advert still loaded: shown again, no new load.
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    manager->OnNetworkStatus(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(offer->shown->activeSelf());
    EXPECT_EQ(ads->made(), 1u);
}

TEST_F(RewardedAdvertTest, ShowingFromASecondButtonDetachesTheFirst) {
    auto first = PlaceButton("First");
    auto second = PlaceButton("Second");
    auto ad = LoadAdvert();
    first->touch->Click();
    // The first show was refused by nothing yet; the second button takes the video over.
    ad->FireLoaded();
    second->touch->Click();
    OnServiceThread([ad] {
        ad->FireReward();
        ad->FireClosed();
    });
    Frames(2);
    EXPECT_EQ(first->completions, 0);
    EXPECT_EQ(second->completions, 1);
}

}  // namespace
