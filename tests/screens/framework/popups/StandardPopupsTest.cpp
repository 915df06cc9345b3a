/*
 * Drives the notice, the question, the pause popup and the language popup through their requests,
 * events and buttons, without drawing anything. The main fixture loads a small text table, places
 * the notice and the question and runs one frame, after which both are hidden. Ask() opens a
 * question whose answers go through Answered() into the list of heard lines, together with the
 * popup's and the clock's state at that moment. Comparing the whole list therefore checks which
 * answer ran, how often, and whether the popup was already closed by then.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text/StringLocalizer.h"
#include "core/time/TimeManager.h"
#include "engine/Entity.h"
#include "engine/ui/Button.h"
#include "online/ads/AdManager.h"
#include "screens/framework/popups/FrameworkPopups.h"
#include "screens/framework/popups/UIPopupLanguage.h"
#include "screens/framework/popups/UIPopupOk.h"
#include "screens/framework/popups/UIPopupPause.h"
#include "screens/framework/popups/UIPopupYesNo.h"
#include "tests/screens/framework/popups/PopupFixture.h"

using Zendra::TimeManager;
using Zendra::UIPopupOk;
using Zendra::UIPopupYesNo;

namespace {

// Searches depth first below the root. The first entity with the name ends the search with
// whatever button lookup it gives, so a deeper entity of the same name is not considered.
engine::Button* ButtonNamed(engine::Entity* root, const std::string& name) {
    for (engine::Entity* child : root->children()) {
        if (child->name() == name) return child->GetComponent<engine::Button>();
        if (engine::Button* found = ButtonNamed(child, name)) return found;
    }
    return nullptr;
}

// The notice and the question as the scene places them, started (and so hidden).
class StandardPopupsTest : public popup_testing::PopupTest {
protected:
    StandardPopupsTest() {
        // With Korean chosen, the key TXT_NOTICE reads 알림, while a string that is no key of the
        // table is shown as it stands.
        Zendra::StringLocalizer::ParseTable(
            "KEY_TEXT,TEXT_KOR,TEXT_ENG\nOK,확인,OK\nTXT_NOTICE,알림,Notice\n",
            Zendra::StringLocalizer::LANGUAGE::KOREAN);
        ok = Zendra::FrameworkPopups::PlaceOk(canvas);
        yesNo = Zendra::FrameworkPopups::PlaceYesNo(canvas);
        // The popups hide when they start, and that takes a frame. Without it a test would begin
        // with both of them still shown.
        Frames(1);
    }
    ~StandardPopupsTest() override {
        // The table is set through a static call and is not among the things Clean() resets, so it
        // has to be replaced here or later tests would see these texts.
        Zendra::StringLocalizer::ParseTable("", Zendra::StringLocalizer::LANGUAGE::KOREAN);
    }

    engine::Button* Yes() { return ButtonNamed(yesNo->entity(), "ButtonYes"); }
    engine::Button* No() { return ButtonNamed(yesNo->entity(), "ButtonNo"); }
    // The tag goes into the title, the message and both answers, so a test can tell which of
    // several questions was shown or answered. The result is null when no popup is placed.
    UIPopupYesNo* Ask(const std::string& tag) {
        return UIPopupYesNo::RequestOpen(
            "질문 " + tag, "메시지 " + tag, [this, tag] { Answered("yes " + tag); },
            [this, tag] { Answered("no " + tag); });
    }
    void Answered(const std::string& answer) {
        // The state is read while the answer runs, not after the click returns. "yes 1 hidden
        // running" thus means that the popup was hidden and the clock released before the answer
        // was called.
        heard.push_back(answer + (yesNo->isOpend() ? " shown" : " hidden") +
                        (TimeManager::isGamePaused() ? " paused" : " running"));
    }

    UIPopupOk* ok;
    UIPopupYesNo* yesNo;
};

TEST_F(StandardPopupsTest, PlacedPopupsAreHiddenWhenTheyStartAndTheirTextsComeThroughTheTable) {
    EXPECT_FALSE(ok->isOpend());
    EXPECT_FALSE(yesNo->isOpend());
    bool closed = false;
    ASSERT_EQ(UIPopupOk::RequestOpen("TXT_NOTICE", "표에 없는 문장", [&] { closed = true; }), ok);
    Frames(1);  // a text shows its id once its binding has started
    EXPECT_EQ(ok->m_txtTitle->text(), "알림");
    EXPECT_EQ(ok->m_txtMessage->text(), "표에 없는 문장");
    EXPECT_TRUE(ButtonNamed(ok->entity(), "ButtonOk")->Click());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ok->isOpend());
}

TEST_F(StandardPopupsTest, TextsFromOutsideWithBrokenTagsAreShownAsWritten) {
    // The samples hold unclosed, unknown and cut-off tags. The popup is not closed between rounds,
    // so each request also replaces the texts of an open notice.
    for (const std::string text : {"<color=#ff0000>닫히지 않은 태그", "<color=#zz>잘못</color>",
                                   "<i>모르는 태그</i>", "<color=", "<", "</color>", "<color=#ff00ff"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(UIPopupOk::RequestOpen(text, text, nullptr));
        Frames(1);
        EXPECT_EQ(ok->m_txtTitle->text(), text);
        std::string shown;
        // The runs are what the label makes of its text after reading the markup. Joined together
        // they must give back each character, so no broken tag may be swallowed.
        for (const engine::TextRun& run : ok->m_txtMessage->Runs()) shown += run.text;
        EXPECT_EQ(shown, text);
    }
}

TEST_F(StandardPopupsTest, EachAnswerRunsAloneAfterThePopupIsHiddenAndTheClockReleased) {
    // The pause is switched on so that "running" in the answers means something: the clock was
    // stopped when the question opened and must be going again by the time the answer runs.
    yesNo->m_bPauseOnOpen = true;
    struct Case {
        const char* button;
        const char* expected;
    };
    for (const Case& c :
         {Case{"ButtonYes", "yes 1 hidden running"}, Case{"ButtonNo", "no 1 hidden running"}}) {
        heard.clear();
        ASSERT_EQ(Ask("1"), yesNo);
        EXPECT_TRUE(TimeManager::isGamePaused());
        EXPECT_TRUE(ButtonNamed(yesNo->entity(), c.button)->Click());
        EXPECT_EQ(heard, (std::vector<std::string>{c.expected}));
    }
}

TEST_F(StandardPopupsTest, ASecondQuestionReplacesTheFirstWhoseAnswersAreNeverRun) {
    Ask("1");
    // The second request arrives while the first question is still open. One line in the list at
    // the end shows that the first one's answers were dropped, not queued.
    Ask("2");
    Frames(1);
    EXPECT_EQ(yesNo->m_txtMessage->text(), "메시지 2");
    Yes()->Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"yes 2 hidden running"}));
}

TEST_F(StandardPopupsTest, ClosingAQuestionAnyOtherWayAnswersNothing) {
    Ask("1");
    // Neither the static request nor Close() on the popup counts as a "no". Only the buttons and
    // the back key answer.
    EXPECT_TRUE(UIPopupYesNo::RequestClose());
    Ask("2");
    yesNo->Close();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(yesNo->isOpend());
}

TEST_F(StandardPopupsTest, ADoubleClickAnswersOnce) {
    Ask("1");
    EXPECT_TRUE(Yes()->Click());
    // Hidden at once: neither button takes a click any more, and a direct call answers nothing.
    EXPECT_FALSE(Yes()->Click());
    EXPECT_FALSE(No()->Click());
    // These calls go past the buttons, so the popup itself must refuse an answer while it is
    // closed.
    yesNo->OnClickYes();
    yesNo->OnClickNo();
    EXPECT_EQ(heard, (std::vector<std::string>{"yes 1 hidden running"}));
}

TEST_F(StandardPopupsTest, AnAnswerMayAskTheNextQuestion) {
    ASSERT_TRUE(UIPopupYesNo::RequestOpen(
        "하나", "", [this] { Ask("2"); }, nullptr));
    Yes()->Click();
    EXPECT_TRUE(yesNo->isOpend());
    Frames(1);
    EXPECT_EQ(yesNo->m_txtTitle->text(), "질문 2");
    No()->Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"no 2 hidden running"}));
}

TEST_F(StandardPopupsTest, TheBackKeyAnswersNoAndClosesTheNotice) {
    // The back key reaches the popups through this manager, so one must exist before BackKey() has
    // an effect.
    engine::Entity::Create("Events")->AddComponent<Zendra::UIEventManager>();
    Ask("1");
    BackKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"no 1 hidden running"}));
    bool closed = false;
    UIPopupOk::RequestOpen("OK", "", [&] { closed = true; });
    BackKey();
    EXPECT_TRUE(closed);
    // Nothing open: the key goes on to the hub.
    int escapes = 0;
    // The listener is added after both popups are closed, so the count covers the third key press
    // alone.
    Zendra::UIEventManager::onInputEscape.Add([&] { ++escapes; });
    BackKey();
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(StandardPopupsTest, WithoutAPlacedPopupARequestGivesNoneAndRunsNothing) {
    // From here on ok and yesNo point to destroyed components. The test uses only the static
    // requests, and Answered(), which reads yesNo, must not run.
    engine.DestroyImmediate(ok->entity());
    engine.DestroyImmediate(yesNo->entity());
    EXPECT_EQ(UIPopupOk::RequestOpen("a", "b", [this] { Answered("closed"); }), nullptr);
    EXPECT_EQ(Ask("1"), nullptr);
    EXPECT_FALSE(UIPopupYesNo::RequestClose());
    EXPECT_TRUE(heard.empty());
}

// Uses no fixture, so it clears the shared state by hand and makes its own engine. No frame lies
// between placing and requesting: the request is accepted, but the popup's start in the first tick
// hides it and runs the callback. A request after that tick opens it normally.
TEST(StandardPopupsStartTest, ARequestBeforeThePopupStartedIsHiddenWhenItStartsAndCallsBack) {
    popup_testing::PopupTest::Clean();
    testing_support::LogCapture log;
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    engine::Entity* canvas = engine::Entity::Create("Canvas");
    Zendra::FrameworkPopups::PlaceOk(canvas);
    bool closed = false;
    ASSERT_TRUE(UIPopupOk::RequestOpen("a", "b", [&] { closed = true; }));
    EXPECT_FALSE(closed);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(closed);
    UIPopupOk* opened = UIPopupOk::RequestOpen("a", "b", nullptr);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isOpend());
}

// Gives these tests the plain popup fixture, without the text table and the two placed popups
// above.
class PauseAndLanguagePopupTest : public popup_testing::PopupTest {};

TEST_F(PauseAndLanguagePopupTest, OpensOnTheTimeOutAndHidesSilentlyWhenAVideoCloses) {
    auto* popup = engine::Entity::Create("Pause", canvas)->AddComponent<Zendra::UIPopupPause>();
    popup->m_bPauseOnOpen = true;
    Frames(1);
    EXPECT_FALSE(popup->isOpend());
    // The event is raised directly, so no game time has to run out first.
    TimeManager::onTimeOut.Call();
    EXPECT_TRUE(popup->isOpend());
    EXPECT_TRUE(TimeManager::isGamePaused());
    Zendra::Ads::AdManager::onClosedVideo.Call();
    EXPECT_FALSE(popup->isOpend());
    EXPECT_FALSE(TimeManager::isGamePaused());
    // Destroyed while open: the pause goes, and so do both subscriptions.
    TimeManager::onTimeOut.Call();
    engine.DestroyImmediate(popup->entity());
    EXPECT_FALSE(TimeManager::isGamePaused());
    EXPECT_TRUE(TimeManager::onTimeOut.isEmpty());
    EXPECT_TRUE(Zendra::Ads::AdManager::onClosedVideo.isEmpty());
}

TEST_F(PauseAndLanguagePopupTest, TheLanguagePopupOpensOnItsRequestOnce) {
    auto* popup = engine::Entity::Create("Language", canvas)->AddComponent<Zendra::UIPopupLanguage>();
    Frames(1);
    EXPECT_FALSE(popup->isOpend());
    EXPECT_TRUE(Zendra::UIPopupLanguage::RequestOpen(nullptr));
    EXPECT_TRUE(popup->isOpend());
    EXPECT_EQ(Zendra::UIPopupLanguage::GetPopup(), popup);
}

}  // namespace
