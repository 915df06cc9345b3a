// The window's advert panel: its countdown on unscaled time, the watched end and the early close, and the
// local advertising service's reports when an advert shows on it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/Time.h"
#include "engine/device/Device.h"
#include "online/ads/UIAdvertPanel.h"
#include "services/AdvertPresenter.h"
#include "services/LocalRewardedAds.h"
#include "tests/support/EngineFixture.h"

using Zendra::Ads::UIAdvertPanel;

namespace {

// Builds a fresh panel for each test. The destructor puts the time scale back to 1 because the
// scale is set on the engine as a whole, and a test that stopped it would leave the next one's
// game paused.
class AdvertPanelTest : public testing_support::EngineTest {
protected:
    AdvertPanelTest() { panel = UIAdvertPanel::Place(); }
    ~AdvertPanelTest() override { engine::Time::setTimeScale(1); }

    // Reads the close button's state in the hierarchy, so hiding any parent of the button counts
    // as hiding the panel.
    bool panelShown() const { return panel->closeButton()->entity()->activeInHierarchy(); }

    UIAdvertPanel* panel = nullptr;
};

TEST_F(AdvertPanelTest, ItIsThePresenterWhileItLives) {
    EXPECT_EQ(services::AdvertPresenter::Installed(), panel);
    engine.Destroy(panel->entity());
    Frames(1);
    EXPECT_EQ(services::AdvertPresenter::Installed(), nullptr);
}

TEST_F(AdvertPanelTest, TheCountdownRunsOutAsWatchedEvenWhileTheGameIsPaused) {
    std::optional<bool> watched;
    EXPECT_FALSE(panelShown());
    panel->Present(3, [&](bool bWatched) { watched = bWatched; });
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(panel->countdownText()->text(), "3" + std::string(UIAdvertPanel::COUNTDOWN_SUFFIX));
    engine::Time::setTimeScale(0);
    // Ten frames of 0.1 s take one second off the three. With the scale at 0, only unscaled time
    // can bring the count to 2.
    Frames(10, 0.1);
    EXPECT_EQ(panel->secondsLeft(), 2);
    EXPECT_EQ(panel->countdownText()->text(), "2" + std::string(UIAdvertPanel::COUNTDOWN_SUFFIX));
    // Tests that the optional is still empty, meaning no report has come yet. It does not test for
    // a report of false.
    EXPECT_FALSE(watched);
    Frames(20, 0.1);
    ASSERT_TRUE(watched);
    EXPECT_TRUE(*watched);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(panel->isShowing());
}

TEST_F(AdvertPanelTest, ClosingEarlyEndsItUnwatchedOnce) {
    int calls = 0;
    std::optional<bool> watched;
    panel->Present(5, [&](bool bWatched) {
        ++calls;
        watched = bWatched;
    });
    Frames(60);
    EXPECT_TRUE(panel->closeButton()->Click());
    ASSERT_TRUE(watched);
    EXPECT_FALSE(*watched);
    EXPECT_FALSE(panelShown());
    // Runs well past the five seconds asked for, so a countdown left running after the click would
    // report again and raise the calls to 2.
    Frames(400);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdvertPanelTest, ASecondAdvertClosesTheFirstUnwatched) {
    std::optional<bool> first, second;
    panel->Present(5, [&](bool bWatched) { first = bWatched; });
    // Presenting again reports false to the first advert before the call returns; no frame runs
    // between this line and the check of `first`.
    panel->Present(1, [&](bool bWatched) { second = bWatched; });
    ASSERT_TRUE(first);
    EXPECT_FALSE(*first);
    Frames(70);
    ASSERT_TRUE(second);
    EXPECT_TRUE(*second);
}

// The local service's advert shown on the panel: closed early it reports the close and no reward.
TEST_F(AdvertPanelTest, AnAdvertClosedEarlyOnThePanelEarnsNothing) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    for (const bool bWatch : {false, true}) {
        SCOPED_TRACE(bWatch ? "watched" : "closed early");
        services::LocalRewardedAds::Simulation simulation;
        simulation.loadSeconds = 0;
        simulation.countdownSeconds = 2;
        services::LocalRewardedAds ads(simulation, 3);
        // Atomic because the service may call the handlers from another thread. JoinAll comes
        // before the flags are read, so that pending reports are in.
        std::atomic<bool> loaded = false, rewarded = false, closed = false;
        auto ad = ads.CreateRewardedAd("placement");
        services::RewardedAdHandlers handlers;
        handlers.onLoaded = [&] { loaded = true; };
        handlers.onUserEarnedReward = [&] { rewarded = true; };
        handlers.onClosed = [&] { closed = true; };
        ad->SetHandlers(handlers);
        ad->Load();
        ads.JoinAll();
        ASSERT_TRUE(loaded);
        ad->Show();
        ASSERT_TRUE(panel->isShowing());
        // The 130 frames outlast the two-second countdown, while the other branch closes the panel
        // before any frame has run.
        if (bWatch)
            Frames(130);
        else
            panel->OnClickClose();
        ads.JoinAll();
        EXPECT_TRUE(closed);
        EXPECT_EQ(rewarded, bWatch);
        ad->Destroy();
    }
}

}  // namespace
