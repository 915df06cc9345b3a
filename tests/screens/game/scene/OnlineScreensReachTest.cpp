// The online screens as a player reaches them from the game: the play menu's row, the options popup's
// coupon and record buttons, the share buttons' log and the result's advert that pays after the video.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "online/ads/AdManager.h"
#include "online/ads/UIButtonRV.h"
#include "online/coupon/UICouponBox.h"
#include "online/mail/UIMailPopup.h"
#include "online/options/UIOptionBase.h"
#include "online/social/UIPopupLeaderboard.h"
#include "screens/game/record/UIRecord.h"
#include "screens/game/results/UIResult.h"
#include "services/LocalShareSheet.h"
#include "services/OnlineSettings.h"
#include "tests/screens/game/scene/GameScreensFixture.h"

namespace {

using Moonfield::PlayBoard;
using Moonfield::PlayManager;
using screens_testing::GameScreensTest;
using screens_testing::Named;

// Adds a share sheet that writes to a log file, waits that let the game service answer, and one
// call that closes every screen the tests open.
class OnlineScreensReachTest : public GameScreensTest {
protected:
    OnlineScreensReachTest() {
        // Members are initialised before this body runs, so the sheet already exists here. The
        // destructor takes it out of the default slot again before the member is destroyed.
        services::IShareSheet::SetDefaultInstance(sheet);
        Frames(1);
    }
    ~OnlineScreensReachTest() override { services::IShareSheet::SetDefaultInstance(nullptr); }

    template <class T>
    T* Placed() {
        return engine().FindObjectOfType<T>();
    }
    // Frames, the game service answering, until `done` holds; false after two seconds.
    bool FramesUntil(const std::function<bool()>& done) {
        // The limit is real time, not a number of frames, so it holds however fast the frames run.
        // The short sleep in each round gives work outside the frame loop a chance to move on.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            game_testing::StoredValues::service()->DeliverAnswers();
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Asks all five screens to close whichever one is open, so a case needn't know how its own
    // screen is closed. The frame at the end lets the closing take effect before the next check.
    void CloseAll() {
        Zendra::UIMailBox<Zendra::UIMailBoxItem>::RequestClose();
        Zendra::UICouponBox::RequestClose();
        Zendra::UIPopupLeaderboard::RequestClose();
        Zendra::UIOptionBase::RequestClose();
        Placed<Moonfield::UIRecord>()->OnClickClose();
        Frames(1);
    }
    // Reads the whole log each time, so a later call also returns the earlier shares. A file that
    // can't be opened gives an empty string.
    std::string ShareLog() {
        std::ifstream in(sheet->logFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The log lies in the player's data folder, a member of the base class and therefore ready
    // before this one is built.
    std::shared_ptr<services::LocalShareSheet> sheet =
        std::make_shared<services::LocalShareSheet>(playerData.path() / "share_log.txt");
};

TEST_F(OnlineScreensReachTest, EachButtonOfThePlayMenuOpensItsScreen) {
    // Kept under a name because both the table of menu buttons and the options loop below need it.
    const std::function<bool()> recordShown = [this] {
        return Placed<Moonfield::UIRecord>()->m_objRoot->activeInHierarchy();
    };
    struct Case {
        const char* button;
        std::function<bool()> opened;
    };
    // Each check looks its popup up again when called, and a mail, coupon, leaderboard or options
    // popup that isn't found counts as closed.
    const Case cases[] = {
        {"ButtonMail",
         [] {
             auto* box = Zendra::UIMailBox<Zendra::UIMailBoxItem>::GetPopup();
             return box && box->isOpend();
         }},
        {"ButtonCoupon",
         [] {
             auto* box = Zendra::UICouponBox::GetPopup();
             return box && box->isOpend();
         }},
        {"ButtonRecord", recordShown},
        {"ButtonBoards",
         [this] {
             auto* boards = Placed<Zendra::UIPopupLeaderboard>();
             return boards && boards->isOpend();
         }},
        {"ButtonOptions",
         [] {
             auto* options = Zendra::UIOptionBase::GetPopup();
             return options && options->isOpend();
         }},
    };
    engine::Entity* menu = Find("PlayMenu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A screen left open by an earlier case would make the check after the tap pass for the
        // wrong reason.
        ASSERT_FALSE(c.opened());
        Tap(menu, c.button);
        EXPECT_TRUE(FramesUntil([&] { return c.opened(); }));
        CloseAll();
        EXPECT_FALSE(c.opened());
    }

    // The options popup's coupon and record buttons close it and open their screens.
    for (const char* button : {"ButtonCoupon", "ButtonRecord"}) {
        SCOPED_TRACE(std::string("options ") + button);
        Tap(menu, "ButtonOptions");
        Zendra::UIOptionBase* options = Zendra::UIOptionBase::GetPopup();
        ASSERT_TRUE(options && options->isOpend());
        Tap(options->entity(), button);
        EXPECT_FALSE(options->isOpend());
        if (std::string(button) == "ButtonCoupon") {
            EXPECT_TRUE(Zendra::UICouponBox::GetPopup()->isOpend());
            // The coupon popup must be gone before the options are opened again for the record
            // button. The record comes last and can stay open.
            CloseAll();
        } else {
            EXPECT_TRUE(recordShown());
        }
    }
}

TEST_F(OnlineScreensReachTest, TheShareButtonsWriteTheTextAndTheStoreLinkToTheShareLog) {
    const std::string store = services::OnlineSettings::Get().links.storeUrl;
    // Searching for an empty string succeeds in any text, so without a store link the checks below
    // would prove nothing.
    ASSERT_FALSE(store.empty());
    Tap(Find("PlayMenu"), "ButtonShareGame");
    const std::string menuShare = ShareLog();
    EXPECT_NE(menuShare.find(store), std::string::npos) << menuShare;
    EXPECT_NE(menuShare.find(Moonfield::Defines::Text::SHARE_GAME_MESSAGE), std::string::npos) << menuShare;

    // The win result's share carries the message of the hand won.
    auto* win = Find("UIResultWin")->GetComponent<Moonfield::UIResultWin>();
    // The message is set by hand and the share button switched on below, so no hand has to be
    // played and won first.
    win->m_share->m_szShareText = "큰 승리";
    win->Open();
    win->m_btnShare->SetActive(true);
    Frames(1);
    Tap(win->m_btnShare.get());
    const std::string both = ShareLog();
    // The expected text holds a backslash followed by the letter n, not a real line break: the log
    // is expected to keep a message and its link on one line.
    EXPECT_NE(both.find("큰 승리\\n" + store), std::string::npos) << both;
}

TEST_F(OnlineScreensReachTest, TheWinAdvertPaysOnlyOnceTheVideoWasWatched) {
    int paid = 0;
    const Zendra::EventEx::On<std::int64_t> onPaid([&](std::int64_t) { ++paid; });
    PlayManager::onRvWinPrize.Add(onPaid);
    // Puts the board in its won state directly, without playing a hand, before the result popup is
    // opened.
    PlayBoard::currentStatus.setValue(PlayBoard::STATUS::WIN);
    auto* win = Find("UIResultWin")->GetComponent<Moonfield::UIResultWin>();
    win->Open();
    Frames(1);
    engine::Entity* ad = win->m_objAdButton.get();
    ASSERT_TRUE(ad && ad->activeInHierarchy());
    // The video has to be loaded before the click, and loading may take several frames.
    ASSERT_TRUE(FramesUntil([] { return Zendra::Ads::AdManager::isLoadedRewardVideo(); }));

    auto* offer = ad->GetComponent<Zendra::Ads::UIButtonRV>();
    // Clicked on the component instead of through Tap, which would step a frame. The checks right
    // after it thus see the moment of the touch: the video playing, nothing paid and the popup
    // still open.
    ASSERT_TRUE(ad->GetComponent<engine::Button>()->Click());
    EXPECT_TRUE(offer->isPlayingVideo());
    EXPECT_EQ(paid, 0) << "a touch alone pays nothing";
    EXPECT_TRUE(win->isOpend());
    EXPECT_TRUE(FramesUntil([offer] { return !offer->isPlayingVideo(); }));
    // The end of the video must bring exactly one payment and close the result popup with it.
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(win->isOpend());
    PlayManager::onRvWinPrize.Delete(onPaid);
}

}  // namespace
