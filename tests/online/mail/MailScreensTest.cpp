/*
 * Checks the mail popup, its rows and its badge as one working screen, from remote configuration
 * down to drawn pixels. The fixture serves two mails as configuration values, loads the player's
 * data, creates the mail box component and runs a frame; each test then opens the popup by its
 * class-level request and reads the rows back. Time is a manual clock, so a countdown can be
 * carried to its last second. Rows are looked up by index, and the indexes shift when a row
 * leaves.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/numbers/IntExtensions.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/text/JsonRecord.h"
#include "engine/ui/EventSystem.h"
#include "online/mail/MailScreens.h"
#include "online/mail/UIMailBoxItem.h"
#include "online/mail/UIMailIndicator.h"
#include "online/mail/UIMailPopup.h"
#include "tests/online/mail/ScreenFixture.h"

using Zendra::MailScreens;
using Zendra::ServerMailData;
using Zendra::UIMailBoxItem;
using MailBox = Zendra::UIMailBox<Zendra::UIMailBoxItem>;

namespace online_testing {
namespace {

// The mail popup and badge placed over the canvas, the box built from two mails: "new" sent now that
// expires in an hour, "old" sent an hour ago that never expires.
class MailScreensTest : public ScreenTest {
protected:
    MailScreensTest() {
        MailScreens::RegisterTemplates(engine);
        popup = MailScreens::PlaceMailBox(canvas);
        badge = MailScreens::PlaceIndicator(canvas);
        sent = Now();
        // MAIL_ID_LIST names the ids and each id has its own MAIL_ID_ value, so a further mail
        // needs both an entry in the list and a record.
        std::map<std::string, std::string> values{{"MAIL_ID_LIST", "1,2"}};
        values["MAIL_ID_1"] = Record(1, "new", sent, 1);
        values["MAIL_ID_2"] = Record(2, "old", sent - kHour, 0);
        InitConfig(values);
        // InitConfig runs a frame, which can move the clock on. Putting it back to the send time
        // leaves the new mail its full hour, the 3600 seconds the first test expects on the
        // slider.
        clock().SetUtcTicks(sent);
        LoadPlayerData();
        engine::Entity::Create("mail")->AddComponent<Zendra::CloudMailBox>();
        Frames(1);
    }

    static std::string Record(int id, const std::string& title, std::int64_t send, int hours) {
        ServerMailData mail;
        mail.m_iID = id;
        mail.m_szTitle = title;
        mail.m_szBody = title + " body";
        mail.m_dateSendMail.value = send;
        mail.m_iExpireHours = hours;
        return engine::JsonRecord::ToJson(mail);
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (int i = 0; i < popup->rowCount(); ++i) titles.push_back(popup->row(i)->m_txtTitle->text());
        return titles;
    }
    bool BadgeShown() const { return badge->m_objIndicator->activeSelf(); }

    Zendra::UIMailPopup* popup;
    Zendra::UIMailIndicator* badge;
    std::int64_t sent = 0;
};

TEST_F(MailScreensTest, OpeningListsTheRowsAndReceivingOneRemovesItsRowAndLowersTheBadge) {
    EXPECT_FALSE(popup->isOpend());
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(badge->m_txtIndicatorCount->text(), "2");
    ASSERT_TRUE(MailBox::RequestOpen({}));
    EXPECT_TRUE(popup->isOpend());
    ASSERT_EQ(Titles(), (std::vector<std::string>{"new", "old"}));

    UIMailBoxItem* fresh = popup->row(0);
    EXPECT_EQ(fresh->m_txtBody->text(), "new body");
    EXPECT_EQ(fresh->m_txtSendTime->text(), engine::DateTime::Clamp(sent).ToString());
    EXPECT_TRUE(fresh->isExistExpireTime());
    EXPECT_EQ(fresh->m_sliderExpireTime->maxValue(), 3600.0f);
    EXPECT_EQ(fresh->m_sliderExpireTime->value(), 3600.0f);
    EXPECT_EQ(fresh->m_txtExpireTime->text(), Zendra::IntExtensions::RemainSecondsToString(3600, nullptr));
    EXPECT_FALSE(popup->row(1)->isExistExpireTime());

    Frames(1);  // the rows start and bind their buttons
    popup->row(1)->m_btnRecv->Click();
    EXPECT_EQ(Titles(), std::vector<std::string>{"new"});
    EXPECT_EQ(badge->m_txtIndicatorCount->text(), "1");
    Frames(1);
    popup->row(0)->m_btnRecv->Click();
    EXPECT_TRUE(Titles().empty());
    EXPECT_FALSE(BadgeShown());
}

TEST_F(MailScreensTest, ARowHidesItselfInTheFrameItsCountdownReachesZeroAndARowWithoutExpiryNeverDoes) {
    ASSERT_TRUE(MailBox::RequestOpen({}));
    Frames(1);
    // Both rows are held from before the clock moves, because the indexes change once the expired
    // row goes: at the end row(0) is the old mail, which is row(1) here.
    engine::Ref<UIMailBoxItem> fresh = popup->row(0);
    engine::Ref<UIMailBoxItem> old = popup->row(1);
    // FrameAt turns the distance to the target into a frame length, so it only goes forward. One
    // second before the hour is up the row still stands with 1 second left; on the hour nothing is
    // left and that same frame hides it.
    FrameAt(sent + kHour - kSecond);
    EXPECT_EQ(fresh->remainSeconds(), 1);
    EXPECT_TRUE(fresh->entity()->activeSelf());
    FrameAt(sent + kHour);
    EXPECT_FALSE(fresh->entity()->activeSelf());
    EXPECT_TRUE(old->entity()->activeSelf());
    FrameAt(sent + 100 * kHour);
    EXPECT_EQ(Titles(), std::vector<std::string>{"old"});
    EXPECT_TRUE(popup->row(0)->entity()->activeSelf());
}

TEST_F(MailScreensTest, TheOpenMailBoxIsDrawnWithItsRowsAndReceivesWhereTheButtonIsDrawn) {
    std::string error;
    std::unique_ptr<engine::Renderer> renderer =
        engine::Renderer::CreateOffscreen(720, 1280, engine::RenderSettings{}, &error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_TRUE(MailBox::RequestOpen({}));
    Frames(1);
    renderer->Draw(engine);

    const engine::Rect row = renderer->ScreenRect(*popup->row(0)->entity());
    const engine::Rect second = renderer->ScreenRect(*popup->row(1)->entity());
    // Screen rects count y downwards. The + 1 lets rows pass that touch or overlap by less than a
    // pixel: a first row ending at 400 above a second starting at 400 gives 400 < 401.
    EXPECT_LT(row.y + row.height, second.y + 1);  // the newest row above
    const engine::Color32 rowPixel =
        renderer->PixelAt(static_cast<int>(row.x + 4), static_cast<int>(row.y + 4));
    EXPECT_GT(rowPixel.r, 240);
    EXPECT_GT(rowPixel.b, 240);
    int dark = 0;
    const engine::Rect title = renderer->ScreenRect(*popup->row(0)->m_txtTitle->entity());
    for (int y = static_cast<int>(title.y); y < static_cast<int>(title.y + title.height); ++y)
        for (int x = static_cast<int>(title.x); x < static_cast<int>(title.x + title.width); ++x) {
            const engine::Color32 c = renderer->PixelAt(x, y);
            // The comparison adds 0 or 1, so `dark` counts the pixels of the title's rect in which
            // all three channels are low, as drawn letters leave them.
            dark += c.r < 120 && c.g < 120 && c.b < 120;
        }
    EXPECT_GT(dark, 20);
    // The blocker darkens the canvas beside the panel.
    EXPECT_LT(renderer->PixelAt(10, 10).r, 120);

    engine::EventSystem events;
    const engine::Rect button = renderer->ScreenRect(*popup->row(1)->m_btnRecv->entity());
    // Taps count y from the bottom of the screen and rects from the top, hence the flip: a button
    // drawn at y 300 is tapped at 980.
    events.Tap({button.center().x, 1280 - button.center().y});
    EXPECT_EQ(Titles(), std::vector<std::string>{"new"});
    EXPECT_EQ(*Zendra::CloudMailBox::mailSaves().value(), std::vector<int>{2});
}

}  // namespace
}  // namespace online_testing
