/*
 * Exercises the popup requests and checks of CommonUI twice over: with nobody listening on an
 * event, and with a listener that records what it was given. A request carries its continuations
 * as On callbacks; the recorders keep them in Shown, and a test calls them later in place of a
 * button press. The money and level checks compare PlayManager's static values with a need and
 * raise a popup only when the value falls short. Events, money, level and reachability are static
 * and outlive a test, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "game/defines/CommonUI.h"
#include "game/play/PlayManager.h"
#include "tests/support/EngineFixture.h"

namespace Moonfield {
namespace {

using On = CommonUI::On;

// What the popup layer was asked to show.
struct Shown {
    std::string title;
    std::string message;
    // Stays 0 for notices and questions, which carry no amount.
    std::int64_t money = 0;
    On onOk;
    // Filled for questions alone, the one recorded request with two answers.
    On onNo;
};

class CommonUITest : public testing_support::EngineTest {
protected:
    // Level 0 and no money at the start, so a test that wants a check to pass has to set the value
    // itself.
    CommonUITest() {
        PlayManager::userLevel().setValue(0);
        PlayManager::playerMoney().setValue(0);
    }
    // Listeners here capture the fixture or locals of a test by reference. One left on a static
    // event would be called by a later test after those objects are gone.
    ~CommonUITest() override {
        CommonUI::onShowNotice.DeleteAll();
        CommonUI::onShowYesNo.DeleteAll();
        CommonUI::onShowSpecialNoticeMoney.DeleteAll();
        CommonUI::onFailedNotEnoughMoney.DeleteAll();
        CommonUI::onShowAttendance.DeleteAll();
        PlayManager::userLevel().setValue(0);
        PlayManager::playerMoney().setValue(0);
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // Records without running onOk, so a continuation stays pending until the test calls it from
    // the stored notice.
    void ListenNotice() {
        CommonUI::onShowNotice.Add(
            [this](const std::string& title, const std::string& message, const On& onOk) {
                notices.push_back({title, message, 0, onOk, {}});
            });
    }

    // The callback refers to the counter instead of copying it, so the counter must be alive
    // whenever a copy of the callback is called.
    On Count(int& counter) {
        return [&counter] { ++counter; };
    }

    std::vector<Shown> notices;
};

TEST_F(CommonUITest, WithoutAListenerTheConfirmingContinuationRunsInsideTheRequest) {
    int ok = 0, yes = 0, no = 0, money = 0, attendance = 0;
    CommonUI::ShowNotice("t", "m", Count(ok));
    CommonUI::ShowYesNo("t", "m", Count(yes), Count(no));
    CommonUI::ShowNoticeMoney("t", "m", 100, Count(money));
    CommonUI::ShowAttendance(Count(attendance));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(yes, 1);
    // With nobody to ask, a question counts as answered yes, so the no side must stay untouched.
    EXPECT_EQ(no, 0);
    EXPECT_EQ(money, 1);
    EXPECT_EQ(attendance, 1);
    // Missing continuations are skipped.
    CommonUI::ShowNotice("t", "m", {});
    CommonUI::ShowYesNo("t", "m", {}, {});
    CommonUI::ShowNoticeMoney("t", "m", 1, {});
    CommonUI::ShowAttendance({});
}

TEST_F(CommonUITest, AListeningPopupGetsTheRequestAndRunsTheContinuationsItself) {
    std::vector<Shown> questions, moneyNotices;
    std::vector<On> attendances;
    ListenNotice();
    CommonUI::onShowYesNo.Add(
        [&](const std::string& title, const std::string& message, const On& onYes, const On& onNo) {
            questions.push_back({title, message, 0, onYes, onNo});
        });
    CommonUI::onShowSpecialNoticeMoney.Add(
        [&](const std::string& title, const std::string& message, std::int64_t iMoney, const On& onOk) {
            moneyNotices.push_back({title, message, iMoney, onOk, {}});
        });
    CommonUI::onShowAttendance.Add([&](const On& onConfirm) { attendances.push_back(onConfirm); });

    int ok = 0, yes = 0, no = 0, money = 0, attendance = 0;
    CommonUI::ShowNotice("notice", "body", Count(ok));
    CommonUI::ShowYesNo("question", "really?", Count(yes), Count(no));
    CommonUI::ShowNoticeMoney("prize", "won", 15000, Count(money));
    CommonUI::ShowAttendance(Count(attendance));
    // The counters only go up, so a sum of 0 proves that no continuation ran before the requests
    // returned.
    EXPECT_EQ(ok + yes + no + money + attendance, 0);

    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "notice");
    EXPECT_EQ(notices[0].message, "body");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].title, "question");
    // Yes is checked right after no, to show that the two callbacks were not swapped on their way
    // to the popup.
    questions[0].onNo();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    ASSERT_EQ(moneyNotices.size(), 1u);
    EXPECT_EQ(moneyNotices[0].money, 15000);
    notices[0].onOk();
    moneyNotices[0].onOk();
    ASSERT_EQ(attendances.size(), 1u);
    attendances[0]();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(money, 1);
    EXPECT_EQ(attendance, 1);
}

TEST_F(CommonUITest, AFailingPopupDoesNotThrowIntoTheRequestAndRunsNoContinuation) {
    // This listener throws before it could run onOk. The request has to catch that and log its
    // text, and must not fall back to the path without a listener, which would leave ok at 1.
    CommonUI::onShowNotice.Add(
        [](const std::string&, const std::string&, const On&) { throw std::runtime_error("no layout"); });
    int ok = 0;
    EXPECT_NO_THROW(CommonUI::ShowNotice("t", "m", Count(ok)));
    EXPECT_EQ(ok, 0);
    EXPECT_TRUE(log.Contains("no layout"));
}

TEST_F(CommonUITest, MoneyCheckWithoutTheMoneyPopupShowsTheNoticeWithTheContinuationAsItsOk) {
    ListenNotice();
    // 10000 held against 15000 needed. Nobody listens on onFailedNotEnoughMoney, so the check
    // falls back to an ordinary notice.
    PlayManager::playerMoney().setValue(10000);
    int confirmed = 0;
    EXPECT_FALSE(CommonUI::CheckUserMoney(15000, Count(confirmed)));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "현금이 부족합니다.");
    // The message names the whole need, 15000 written as 1만5000, and not the missing 5000.
    EXPECT_EQ(notices[0].message, "[1만5000냥]이 필요합니다.");
    EXPECT_EQ(confirmed, 0);
    // The continuation runs on closing the notice although the check failed, so a caller must not
    // pass the paid action itself.
    notices[0].onOk();
    EXPECT_EQ(confirmed, 1);
}

TEST_F(CommonUITest, MoneyCheckGoesToTheMoneyPopupWhenOneListensAndDropsTheContinuation) {
    ListenNotice();
    std::vector<std::string> titles;
    CommonUI::onFailedNotEnoughMoney.Add([&](const std::string& title) { titles.push_back(title); });
    PlayManager::playerMoney().setValue(10000);
    int confirmed = 0;
    // One short is enough to fail: 10000 held, 10001 needed.
    EXPECT_FALSE(CommonUI::CheckUserMoney(10001, Count(confirmed)));
    EXPECT_EQ(titles, std::vector<std::string>{"현금이 부족합니다."});
    // The money popup replaces the notice. Its event carries a title alone, so the continuation
    // has no way to reach it.
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(confirmed, 0);
}

TEST_F(CommonUITest, ChecksPassAtExactlyTheNeedAndShowNothing) {
    ListenNotice();
    PlayManager::playerMoney().setValue(15000);
    PlayManager::userLevel().setValue(5);
    int confirmed = 0;
    // Held equals needed in both checks, which pins the comparison as "at least". On a pass the
    // continuation does not run; the caller acts on the returned true.
    EXPECT_TRUE(CommonUI::CheckUserMoney(15000, Count(confirmed)));
    EXPECT_TRUE(CommonUI::CheckUserLevel(5, Count(confirmed)));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(confirmed, 0);
}

TEST_F(CommonUITest, LevelCheckShowsTheNeededLevel) {
    ListenNotice();
    PlayManager::userLevel().setValue(4);
    int confirmed = 0;
    EXPECT_FALSE(CommonUI::CheckUserLevel(5, Count(confirmed)));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "레벨이 부족합니다.");
    EXPECT_EQ(notices[0].message, "[LEVEL 5]이 되어야 합니다.");
    notices[0].onOk();
    EXPECT_EQ(confirmed, 1);
    // Nobody listening: the continuation runs at once and the check still fails.
    CommonUI::onShowNotice.DeleteAll();
    EXPECT_FALSE(CommonUI::CheckUserLevel(5, Count(confirmed)));
    EXPECT_EQ(confirmed, 2);
}

TEST_F(CommonUITest, NoAdvertNoticeSaysWhy) {
    ListenNotice();
    // The reason is chosen at the time of the call. Unreachable blames the connection; carrier
    // data counts as connected, so the second notice blames loading.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    CommonUI::ShowRvUnavailable();
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    CommonUI::ShowRvUnavailable();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].title, "광고를 시청할 수 없습니다.");
    EXPECT_EQ(notices[0].message, "인터넷 연결을 확인해 주세요.");
    EXPECT_EQ(notices[1].message, "광고가 아직 로딩되지 않았습니다.\n잠시 후에 다시 시도해 주세요.");
    // The advert notice has nothing to continue with, so a popup must cope with an empty onOk.
    EXPECT_TRUE(notices[1].onOk.isEmpty());
}

}  // namespace
}  // namespace Moonfield
