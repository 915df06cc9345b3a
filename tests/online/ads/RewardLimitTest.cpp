/*
 * Checks the two limits on rewarded adverts: the cool-down between rewards and the count allowed
 * in a day. Each counted reward lengthens the wait of a window kept in static fields of
 * UIButtonRV, and a check inside that wait is refused and raises an event, which opens the limit
 * popup. The daily tests instead have a button follow a stored counter that refills when the game
 * clock enters a new day. Time is moved by hand throughout, so the expected waits are exact.
 * Because the cool-down, the service instances and the registry are shared state, the fixtures set
 * them up and undo them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/cloud/CloudDailyObservableValue.h"
#include "core/numbers/FloatExtensions.h"
#include "core/storage/AesEncryptor.h"
#include "core/storage/EncryptPrefs.h"
#include "core/text/TimeFormat.h"
#include "core/time/TimeManager.h"
#include "engine/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "online/ads/AdManager.h"
#include "online/ads/UIButtonRV.h"
#include "online/ads/UIButtonRvDailyCount.h"
#include "online/ads/UIPopupRvLimit.h"
#include "services/IRewardedAds.h"
#include "services/ScriptedCloudSave.h"
#include "services/ScriptedRewardedAds.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace Zendra::Ads;
using Zendra::TimeFormat;
using Zendra::CloudStore::CloudDailyObEncInt;
using Zendra::CloudStore::CloudMergeRule;
using Registry = Zendra::CloudStore::CloudValue<>;

namespace {

// The reward count and the start of the window belong to all buttons together, so both are zeroed
// before and after each test; a window left open would refuse the next test's first check.
class RewardLimitTest : public testing_support::EngineTest {
protected:
    RewardLimitTest() {
        UIButtonRV::s_iRewardedIndex = 0;
        UIButtonRV::s_fFirstRewardedTime = 0;
        // {0} takes the wait written out as text and {1} the index of the reward in its window.
        UIPopupRvLimit::SetLimitMessageFormat("Wait {0} (#{1})", TimeFormat::EnglishFullText(),
                                              TimeFormat::DefaultHours());
    }
    ~RewardLimitTest() override {
        UIButtonRV::s_iRewardedIndex = 0;
        UIButtonRV::s_fFirstRewardedTime = 0;
        UIPopupRvLimit::SetLimitMessageFormat("", TimeFormat::EnglishFullText(), TimeFormat::DefaultHours());
    }

    // Moves the real time since start-up forward to `seconds`.
    void RealTimeAt(double seconds) { clock().Advance(seconds - clock().realtime()); }

    struct Popup {
        UIPopupRvLimit* popup = nullptr;
        engine::Label* message = nullptr;
        engine::Label* remain = nullptr;
    };
    // The popup component sits on the holder and not on the root it shows. The root can therefore
    // start inactive while the component still runs and hears the limit event. The fields are
    // filled in before the frame that starts it.
    Popup PlacePopup() {
        Popup placed;
        engine::Entity* holder = engine::Entity::Create("RvLimitHolder");
        engine::Entity* root = engine::RectTransform::CreateEntity("RvLimitRoot");
        root->SetActive(false);
        placed.message = engine::RectTransform::CreateEntity("Message")->AddComponent<engine::Label>();
        placed.remain = engine::RectTransform::CreateEntity("Remain")->AddComponent<engine::Label>();
        placed.popup = holder->AddComponent<UIPopupRvLimit>();
        placed.popup->m_objRoot = root;
        placed.popup->m_bPlayDefaultSound = false;
        placed.popup->m_txtLimitMessage = placed.message;
        placed.popup->m_txtRemainTime = placed.remain;
        Frames(1);
        return placed;
    }
};

// One step of the cool-down: a reward counted, or a check at a real time with what it answers.
struct CoolStep {
    // Seconds of real time since start-up. RealTimeAt advances the clock by the difference, so the
    // times in a table must not go backwards.
    double at;
    bool reward;     // false: a check
    bool allowed;    // the check's answer
    int limitIndex;  // the refused check's index (-1: no limit event)
    float limitEnd;  // the refused check's end
    int indexAfter;  // the count after the step
};

// Waits are measured from the first reward of the window, not from the latest. With the first at
// 100 s, one reward ends the wait at 103, two at 130 and three at 160, even though the third came
// at 130. Each step carries on from the state the one before it left.
TEST_F(RewardLimitTest, EachRewardOfAWindowWaitsLongerAndTheCountStartsOverAfterTheLastOrALongIdle) {
    const std::vector<CoolStep> steps = {
        {100, true, true, -1, 0, 1},     // the first reward opens a window at 100 s
        {102, false, false, 1, 103, 1},  // 3 s after the first
        {103, false, true, -1, 0, 1},    // at the end: allowed, the window stays
        {110, true, true, -1, 0, 2},    {120, false, false, 2, 130, 2},  // 30 s after the first
        {130, true, true, -1, 0, 3},    {159.5, false, false, 3, 160, 3},
        {160, false, true, -1, 0, 0},  // the last step passed: the count starts over
        {200, true, true, -1, 0, 1},    {263, false, true, -1, 0, 1},  // 60 s past the end is not yet idle
        {263.5, false, true, -1, 0, 0},  // more than 60 s past the end starts over
        {270, false, true, -1, 0, 0},    // no window: always allowed
    };
    std::vector<std::pair<int, float>> limits;
    Zendra::EventEx::On<int, float> onLimit([&](int index, float end) { limits.emplace_back(index, end); });
    UIButtonRV::onLimitRewardedTime.Add(onLimit);
    for (const CoolStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "at " << step.at << (step.reward ? " reward" : " check"));
        RealTimeAt(step.at);
        // Emptied at each step, so that an event seen below was raised by this step alone.
        limits.clear();
        if (step.reward)
            UIButtonRV::SetRewardedTime();
        else
            EXPECT_EQ(UIButtonRV::CheckRewardedTime(), step.allowed);
        if (step.limitIndex < 0) {
            EXPECT_TRUE(limits.empty());
        } else {
            // A refusal raises exactly one event. The assertion stops the test here if there is
            // none, before the first element is read.
            ASSERT_EQ(limits.size(), 1u);
            EXPECT_EQ(limits[0].first, step.limitIndex);
            EXPECT_FLOAT_EQ(limits[0].second, step.limitEnd);
        }
        EXPECT_EQ(UIButtonRV::s_iRewardedIndex, step.indexAfter);
    }
    // The event is static and the listener writes to a local vector, so it is taken off before
    // that vector goes away.
    UIButtonRV::onLimitRewardedTime.Delete(onLimit);
}

TEST_F(RewardLimitTest, TheLimitPopupNamesTheWaitCountsDownAndStopsAtZero) {
    Popup placed = PlacePopup();
    EXPECT_FALSE(placed.popup->isOpend());
    RealTimeAt(100);
    UIButtonRV::SetRewardedTime();
    UIButtonRV::SetRewardedTime();  // the second reward of the window: 30 s after the first
    RealTimeAt(105.5);
    // The check itself opens the popup through the limit event; nothing here calls the popup
    // directly.
    EXPECT_FALSE(UIButtonRV::CheckRewardedTime());
    EXPECT_TRUE(placed.popup->isOpend());
    EXPECT_EQ(
        placed.message->text(),
        "Wait " + Zendra::FloatExtensions::RemainSecondsToText(30, &TimeFormat::EnglishFullText()) + " (#2)");
    EXPECT_FLOAT_EQ(placed.popup->coolEndTime(), 130);
    EXPECT_EQ(placed.popup->remainSecs(), 25);  // 24.5 s left, rounded up
    EXPECT_EQ(placed.remain->text(), "00:25");

    // The clock goes from 105.5 to 115.5 s, which leaves 14.5 s, shown as 15.
    Frames(1, 10.0);
    EXPECT_EQ(placed.remain->text(), "00:15");
    // Now at 135.5 s, past the end at 130. The remainder is held at zero and does not turn
    // negative, and the frames after this keep it there.
    Frames(1, 20.0);
    EXPECT_EQ(placed.remain->text(), "00:00");
    EXPECT_EQ(placed.popup->remainSecs(), 0);
    Frames(3, 5.0);
    EXPECT_EQ(placed.popup->remainSecs(), 0);
    EXPECT_EQ(placed.remain->text(), "00:00");

    // A destroyed popup no longer hears the limit.
    engine.Destroy(placed.popup->entity());
    Frames(1);
    // Opens a new window at the present time. Its two rewards give a 30-second wait, so the check
    // below is refused and raises the event with the popup gone.
    UIButtonRV::s_iRewardedIndex = 0;
    UIButtonRV::s_fFirstRewardedTime = 0;
    UIButtonRV::SetRewardedTime();
    UIButtonRV::SetRewardedTime();
    EXPECT_FALSE(UIButtonRV::CheckRewardedTime());
}

TEST_F(RewardLimitTest, ABadMessageFormatGivesTheFormatBackWithAnErrorNamingIt) {
    // The index beyond the table waits the last step's time.
    EXPECT_EQ(UIButtonRV::GetRewardLimitText(9, "{0} after #{1}", &TimeFormat::EnglishFullText()),
              Zendra::FloatExtensions::RemainSecondsToText(60, &TimeFormat::EnglishFullText()) + " after #9");
    // Only {0} and {1} have values, so {2} cannot be filled: the format comes back unchanged and
    // the error quotes it.
    EXPECT_EQ(UIButtonRV::GetRewardLimitText(1, "wait {2}", &TimeFormat::EnglishFullText()), "wait {2}");
    EXPECT_TRUE(log.Contains("wait {2}", engine::LogLevel::Error));
}

// A button that asks the cool-down, with the advert manager on a scripted network.
class CoolDownButtonTest : public RewardLimitTest {
protected:
    // The scripted service must be the default before the manager is created, since the manager
    // takes its adverts from it. The first frame starts the manager, and the second brings it the
    // consent reported from the other thread.
    CoolDownButtonTest() {
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        services::IRewardedAds::SetDefaultInstance(ads);
        manager = engine::Entity::Create("AdManager")->AddComponent<AdManager>();
        Frames(1);
        OnServiceThread([this] { ads->CompleteConsent(); });
        Frames(1);
    }
    ~CoolDownButtonTest() override {
        // The manager goes first, with a frame to finish its destruction, so the service is still
        // in place while it shuts down.
        engine.Destroy(manager->entity());
        Frames(1);
        services::IRewardedAds::SetDefaultInstance(nullptr);
    }
    template <class F>
    static void OnServiceThread(F&& report) {
        // Joining at once means the report has been made when this returns, but the game handles
        // it only in a later frame.
        std::thread thread(std::forward<F>(report));
        thread.join();
    }

    // Initialised before the constructor's body runs, which already hands it over as the default
    // instance.
    std::shared_ptr<services::ScriptedRewardedAds> ads = std::make_shared<services::ScriptedRewardedAds>();
    AdManager* manager = nullptr;
};

TEST_F(CoolDownButtonTest, ATouchInsideTheCoolDownOpensTheLimitPopupAndPlaysNoVideo) {
    Popup placed = PlacePopup();
    engine::Entity* shown = engine::RectTransform::CreateEntity("RewardButton");
    auto* touch = shown->AddComponent<engine::Button>();
    auto* button = engine::Entity::Create("RewardHolder")->AddComponent<UIButtonRV>();
    button->m_uiHandle.m_objButton = shown;
    button->m_uiHandle.m_btnReward = touch;
    button->m_isRewardAgain = true;
    button->m_isCheckCoolTime = true;
    int completions = 0;
    button->m_eventOnRewardComplete.AddListener([&] { ++completions; });
    Frames(1);

    RealTimeAt(100);
    // The advert the manager pre-loaded once consent was given.
    auto ad = ads->last();
    OnServiceThread([ad] { ad->FireLoaded(); });
    Frames(1);
    touch->Click();
    ASSERT_EQ(ad->shows(), 1);
    OnServiceThread([ad] {
        ad->FireReward();
        ad->FireClosed();
    });
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(UIButtonRV::s_iRewardedIndex, 1) << "the earned reward opens a window";

    // The close has made the manager start another advert, so this is a different object from the
    // one just shown and its count of shows begins at 0.
    auto next = ads->last();
    OnServiceThread([next] { next->FireLoaded(); });
    Frames(1);
    RealTimeAt(101);
    touch->Click();
    EXPECT_EQ(next->shows(), 0);
    EXPECT_FALSE(button->isPlayingVideo());
    EXPECT_TRUE(placed.popup->isOpend());
    EXPECT_EQ(placed.remain->text(), "00:03");  // the reward came a frame after 100 s

    placed.popup->Close();
    // The wait ended a little after 103 s, so this touch is allowed. The popup was closed by hand
    // above, which lets the last check prove that it was not opened again.
    RealTimeAt(104);
    touch->Click();
    EXPECT_EQ(next->shows(), 1) << "the cool-down over, the video plays";
    EXPECT_FALSE(placed.popup->isOpend());
}

// The daily counter on the game clock, with the cloud store in place.
class DailyCountTest : public testing_support::EngineTest {
protected:
    // The order matters: the key and vector come before any stored value is read, and the scripted
    // cloud store is in place before the registry, emptied of earlier tests' values, is
    // initialised.
    DailyCountTest() {
        Zendra::AesEncryptor::SetKeyString("plumbMarrowQuill");
        Zendra::EncryptPrefs::LoadVector();
        Zendra::TimeManager::ResetState();
        services::ICloudSave::SetDefaultInstance(std::make_shared<services::ScriptedCloudSave>());
        Registry::ResetRegistry();
        Registry::ReqInitialize();
    }
    ~DailyCountTest() override {
        services::ICloudSave::SetDefaultInstance(nullptr);
        Registry::ResetRegistry();
        Zendra::TimeManager::ResetState();
    }

    // As a member it exists before the constructor's body and outlasts the destructor's, so the
    // folder is there for the whole life of the registry.
    testing_support::PlayerDataFolder persistent;
};

TEST_F(DailyCountTest, TheCountShowsTodaysRewardsAndComesBackOnANewDayOfTheGameClock) {
    // The counter asks for the time through the function given here, so moving the test clock is
    // enough to bring it a new day.
    CloudDailyObEncInt count(
        "RV_DAILY", CloudMergeRule::Latest, 3, 3,
        Zendra::EventEx::Check<engine::DateTime>([] { return Zendra::TimeManager::Now(); }), 0.0f);
    Registry::ReqPullLocal();

    auto* button = engine::Entity::Create("DailyHolder")->AddComponent<UIButtonRvDailyCount>();
    engine::Entity* inCount = engine::Entity::Create("InCount");
    engine::Entity* noCount = engine::Entity::Create("NoCount");
    auto* remain = engine::RectTransform::CreateEntity("Remain")->AddComponent<engine::Label>();
    auto* initTime = engine::RectTransform::CreateEntity("InitTime")->AddComponent<engine::Label>();
    auto* second = engine::RectTransform::CreateEntity("InCountButton")->AddComponent<engine::Button>();
    button->m_objInCount = inCount;
    button->m_objNoCount = noCount;
    button->m_txtRemainCount = remain;
    button->m_txtInitTime = initTime;
    button->m_btnInCount = second;
    // CUR_VALUE and MAX_VALUE are replaced by the count and its limit, as in "Left 3 of 3".
    button->m_szRemainCountFormat = "Left CUR_VALUE of MAX_VALUE";
    int inCountClicks = 0;
    button->m_eventOnInCount.AddListener([&] { ++inCountClicks; });
    Frames(1);
    second->Click();
    EXPECT_EQ(inCountClicks, 1);

    button->SetDailyValue(nullptr);
    EXPECT_EQ(remain->text(), "") << "no counter: nothing shown";

    // The manual clock starts at midnight; an hour later the day has 23 hours left.
    clock().Advance(3600);
    count.Update();
    button->SetDailyValue(&count);
    EXPECT_EQ(remain->text(), "Left 3 of 3");
    EXPECT_TRUE(inCount->activeSelf());
    EXPECT_FALSE(noCount->activeSelf());
    EXPECT_EQ(initTime->text(), "23:00:00");

    // The button follows the counter: setting the value changes the text and swaps the two objects
    // at once, with no frame between.
    count.SetValue(0);
    EXPECT_EQ(remain->text(), "Left 0 of 3");
    EXPECT_FALSE(inCount->activeSelf());
    EXPECT_TRUE(noCount->activeSelf());

    // 23 hours into the day, one hour is left. It is written as 60 minutes, without an hours
    // field.
    clock().Advance(22 * 3600);
    count.Update();
    EXPECT_EQ(remain->text(), "Left 0 of 3") << "the same day keeps the count";
    EXPECT_EQ(initTime->text(), "60:00");

    // One second past midnight. Update notices the new day, refills the count from 0 to 3 and
    // passes it on to the button.
    clock().Advance(3600 + 1);
    count.Update();
    EXPECT_EQ(remain->text(), "Left 3 of 3");
    EXPECT_TRUE(inCount->activeSelf());
    EXPECT_FALSE(noCount->activeSelf());

    // A cleared button no longer follows the counter, nor does a destroyed one.
    button->Clear();
    count.SetValue(1);
    EXPECT_EQ(remain->text(), "Left 3 of 3");
    // Attaching again shows the current value straight away, including the change missed while the
    // button was cleared.
    button->SetDailyValue(&count);
    EXPECT_EQ(remain->text(), "Left 1 of 3");
    engine.Destroy(button->entity());
    Frames(1);
    // The counter outlives the button, so this change must find no trace of it among the
    // observers; the log is searched for a sign of one.
    count.SetValue(2);
    EXPECT_FALSE(log.Contains("Removed from observer list"));
}

}  // namespace
