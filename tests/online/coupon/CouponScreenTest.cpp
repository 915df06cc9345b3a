/*
 * Plays the coupon popup the way a player does: open it, type a code, submit it by button or
 * Return key, then read the message. The popup passes the code to ServerCouponBox and shows the
 * answer that comes back through that class's events, so the answer to a request made elsewhere
 * shows up as well. While open, it holds a pause of the game clock, which ends when a code is
 * redeemed or the popup is destroyed.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/time/TimeManager.h"
#include "engine/text/JsonRecord.h"
#include "engine/ui/Input.h"
#include "online/coupon/CouponScreen.h"
#include "online/coupon/UICouponBox.h"
#include "tests/online/mail/ScreenFixture.h"

using Zendra::ServerCouponData;
using Zendra::TimeManager;
using Zendra::UICouponBox;

namespace online_testing {
namespace {

// The coupon popup placed over the canvas; remote configuration holds "OPEN" (redeemable) and "OLD"
// (ended an hour ago).
class CouponScreenTest : public ScreenTest {
protected:
    CouponScreenTest() {
        popup = Zendra::CouponScreen::PlaceCouponBox(canvas);
        engine::Entity::Create("coupons")->AddComponent<Zendra::ServerCouponBox>();
        // Each record sets one end of its window and leaves the other at its default. "OLD" is
        // refused for its end date, while "OPEN" depends on the default end date not having
        // passed.
        ServerCouponData open, old;
        open.m_dateStart.value = Now() - kHour;
        old.m_dateEnd.value = Now() - kHour;
        InitConfig({{"COUPON_ID_OPEN", engine::JsonRecord::ToJson(open)},
                    {"COUPON_ID_OLD", engine::JsonRecord::ToJson(old)}});
    }

    // Types the code and presses the submit button.
    void Submit(const std::string& code) {
        popup->m_inputCoupon->setText(code);
        popup->m_btnInput->Click();
    }
    std::string Message() const { return popup->m_txtMessage->text(); }

    UICouponBox* popup;
};

TEST_F(CouponScreenTest, EachRefusalShowsItsTextAndARedeemedCodeClosesAndResumesTheClock) {
    // A set drops duplicates, so five entries mean five different texts. Without this, a
    // comparison below could pass on the wrong message.
    const std::set<std::string> texts{popup->m_szDefaultMsg, popup->m_szErrorCloud, popup->m_szErrorNotExist,
                                      popup->m_szErrorExpired, popup->m_szErrorRewarded};
    EXPECT_EQ(texts.size(), 5u);
    EXPECT_FALSE(texts.count(""));
    EXPECT_FALSE(popup->isOpend());

    bool closed = false;
    ASSERT_TRUE(UICouponBox::RequestOpen([&] { closed = true; }));
    EXPECT_TRUE(popup->isOpend());
    EXPECT_TRUE(TimeManager::isGamePaused());
    EXPECT_EQ(Message(), popup->m_szDefaultMsg);

    Submit("OPEN");  // the player's data is not loaded yet
    EXPECT_EQ(Message(), popup->m_szErrorCloud);
    LoadPlayerData();
    Submit("NONE");
    EXPECT_EQ(Message(), popup->m_szErrorNotExist);
    Submit("OLD");
    EXPECT_EQ(Message(), popup->m_szErrorExpired);
    // A refusal leaves the typed code in place and the popup open, so the player can correct it.
    EXPECT_EQ(popup->m_inputCoupon->text(), "OLD");
    EXPECT_TRUE(popup->isOpend());

    // The same code was refused before the data was loaded; that refusal did not use it up.
    Submit("OPEN");
    EXPECT_FALSE(popup->isOpend());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(TimeManager::isGamePaused());

    // Opened again: the default text, and a code redeemed before.
    ASSERT_TRUE(UICouponBox::RequestOpen({}));
    EXPECT_EQ(Message(), popup->m_szDefaultMsg);
    Submit("OPEN");
    EXPECT_EQ(Message(), popup->m_szErrorRewarded);
}

TEST_F(CouponScreenTest, TheReturnKeySubmitsAndAnswersToRequestsMadeElsewhereReachTheOpenPopup) {
    LoadPlayerData();
    ASSERT_TRUE(UICouponBox::RequestOpen({}));
    Frames(1);
    Zendra::ServerCouponBox::RequestCouponReward("NONE");
    EXPECT_EQ(Message(), popup->m_szErrorNotExist);

    // "OLD" gives another text than the "NONE" shown just before, so a key press that did nothing
    // would leave the old message and fail the check.
    popup->m_inputCoupon->setText("OLD");
    popup->m_inputCoupon->ActivateInputField();
    // The key is held for exactly one frame, in which the active input field has to notice it, and
    // is then released.
    engine::Input::InjectKey(engine::KeyCode::Return, true);
    Frames(1);
    engine::Input::InjectKey(engine::KeyCode::Return, false);
    EXPECT_EQ(Message(), popup->m_szErrorExpired);
}

TEST_F(CouponScreenTest, DestroyedWhileOpenItGivesBackItsPauseOfTheGameClock) {
    ASSERT_TRUE(UICouponBox::RequestOpen({}));
    ASSERT_TRUE(TimeManager::isGamePaused());
    engine.Destroy(popup->entity());
    Frames(1);
    EXPECT_FALSE(TimeManager::isGamePaused());
    // Its handlers left with it: a later answer reaches nobody.
    LoadPlayerData();
    // Nothing is expected here explicitly: the call would run into the destroyed popup if its
    // handler were still registered.
    Zendra::ServerCouponBox::RequestCouponReward("NONE");
}

}  // namespace
}  // namespace online_testing
