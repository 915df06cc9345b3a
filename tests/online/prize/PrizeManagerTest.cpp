/*
 * Drives the prize event manager through whole launches against a scripted test server. The
 * document, picture and form addresses all point there, so a test can choose each reply and read
 * back what was posted. Launch builds a manager with hand-made popups and normally waits for the
 * document; a request then starts work that ends some frames later, so tests run frames until the
 * result shows. What must last between launches, such as the picture's version and the winner's
 * answer, is in stored values, while Close drops the class-level state. The plain tests at the end
 * check parsing and text helpers without a manager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/time/DateTime.h"
#include "game/defines/CommonUI.h"
#include "online/prize/PrizeManager.h"
#include "online/remote/RemoteContentSettings.h"
#include "services/ScriptedLinkOpener.h"
#include "tests/online/remote/RemoteContentFixture.h"

using engine::PlayerPrefs;
using testing_support::ScriptedAnswer;
using Zendra::PrizeManager;

namespace {

// Day of the month on which the fixture's clock stands at noon. The PrizeNotice setting holds such
// a day, so a stored TODAY - 1, which is 4, counts as another day.
constexpr int TODAY = 5;

// The prize document of this application with an entry form and a winner form whose field names need
// encoding, and another application's item before it.
std::string Document(const std::string& base, int version = 3, int imageVersion = 1,
                     const std::string& winners = "someone") {
    // The parts are joined as they stand, with no JSON escaping, so the arguments must not hold
    // quotes, backslashes or raw line feeds. The picture and both forms sit under `base`; the
    // event and terms links do not, as they are only handed to a link opener.
    return R"({"items":[{"name":"Other","enable":true},{"name":")" + engine::Application::productName() +
           R"(","eventName":"봄맞이","version":)" + std::to_string(version) + R"(,"imageUrl":")" + base +
           R"(/pic.png","imageVersion":)" + std::to_string(imageVersion) +
           R"(,"eventUrl":"https://example.com/event","urlGoogleForm":")" + base +
           R"(/form","urlUserNumber":"entry.1 id","urlNickName":"nick","urlProductName":"prod&x","urlBuildVersion":"build","urlPrizeVersion":"ver",)"
           R"("urlGoogleForm_Winner":")" +
           base +
           R"(/winner","urlUserNumber_Winner":"w.id","urlNickName_Winner":"w.nick","urlProductName_Winner":"w.prod","urlBuildVersion_Winner":"w.build","urlPrizeVersion_Winner":"w.ver","urlName_Winner":"w.name","urlPhoneNumber_Winner":"w.phone","urlEmailAddress_Winner":"w.mail","urlRejection_Winner":"w.no",)"
           R"("urlAgreementLink":"https://example.com/terms","eventPopupTitle":"상품 이벤트","enable":true,"enable_Winner":true,"Winners":")" +
           winners + R"("}]})";
}

class PrizeManagerTest : public testing_support::RemoteContentTest {
protected:
    PrizeManagerTest() {
        PrizeManager::ResetState();
        // -1 means that no event version has been entered or answered yet, so the document's
        // version 3 counts as new in each test.
        PrizeManager::EntryEventVersion().setValue(-1);
        PrizeManager::EntryCount().setValue(0);
        PrizeManager::WinnerInputVersion().setValue(-1);
        clock().SetUtcTicks(engine::DateTime(2024, 1, TODAY, 12, 0, 0).Ticks());
        Script("/pic.png", {200, testing_support::PngBytes(), "image/png"});
        UseDocument(Document(server.url("")));
        // m_onNotice is a member, so it is already built when this body runs, and the destructor
        // can pass the same object to Delete.
        Moonfield::CommonUI::onShowNotice.Add(m_onNotice);
    }
    ~PrizeManagerTest() override {
        // The event is class-level and outlives the fixture, while the listener holds `this`. Left
        // registered, it would write a later notice into a destroyed vector.
        Moonfield::CommonUI::onShowNotice.Delete(m_onNotice);
        PrizeManager::ResetState();
    }

    void UseDocument(const std::string& document) {
        Script("/prize.json", {200, document});
        // Starts from the settings in force, so that other overrides a test has made, such as a
        // short time-out, are kept.
        Zendra::RemoteContentSettings settings = Zendra::RemoteContentSettings::Get();
        settings.prizeDocumentUrl = server.url("/prize.json");
        Zendra::RemoteContentSettings::Override(settings);
    }

    // A placed manager with its popups and toast, its document downloaded.
    PrizeManager* Launch(bool waitForDocument = true) {
        engine::Entity* root = engine::Entity::Create("Prize");
        PrizeManager* manager = root->AddComponent<PrizeManager>();
        manager->NoticePopupObj = engine::Entity::Create("Notice", root);
        manager->ImgNotice = manager->NoticePopupObj->AddComponent<engine::Image>();
        manager->NoticeTitleText =
            engine::Entity::Create("Title", manager->NoticePopupObj.get())->AddComponent<engine::Label>();
        manager->WinnerPopupObj = engine::Entity::Create("Winner", root);
        manager->NameInputField =
            engine::Entity::Create("Name", manager->WinnerPopupObj.get())->AddComponent<engine::InputField>();
        manager->PhoneNumberInputField = engine::Entity::Create("Phone", manager->WinnerPopupObj.get())
                                             ->AddComponent<engine::InputField>();
        manager->EmailInputField =
            engine::Entity::Create("Mail", manager->WinnerPopupObj.get())->AddComponent<engine::InputField>();
        manager->AgreeCheckBox_Empty = engine::Entity::Create("Empty", manager->WinnerPopupObj.get());
        manager->AgreeCheckBox_OK = engine::Entity::Create("OK", manager->WinnerPopupObj.get());
        engine::Entity* toast = engine::Entity::Create("Toast", root);
        manager->PrizeNoti = toast->AddComponent<Zendra::PrizeNoti>();
        manager->PrizeNoti->m_fShowSeconds = 0;
        // The toast and both popups start hidden, so finding one active later proves that the
        // manager showed it.
        toast->SetActive(false);
        manager->NoticePopupObj->SetActive(false);
        manager->WinnerPopupObj->SetActive(false);
        if (waitForDocument) {
            // The document arrives some frames later, and a non-empty name tells that this
            // product's item has been taken from it. EXPECT is used because ASSERT needs a
            // function that returns void. A test whose document may never arrive passes false, or
            // this wait would be counted as a failure.
            EXPECT_TRUE(FramesUntil([&] { return !PrizeManager::s_PrizeInfo.name.empty(); }));
            Frames(2);
        }
        return manager;
    }
    // The launch ends: the manager is destroyed with its scene objects.
    void Close(PrizeManager* manager) {
        // Stored settings and the saved picture file are left alone, so a following Launch finds
        // them as a restarted application would. The picture and winner tests depend on this.
        engine.Destroy(manager->entity());
        Frames(1);
        PrizeManager::ResetState();  // the next launch is a new process
    }

    // An empty result means that the toast is hidden, which is how the tests tell that no entry
    // was announced.
    std::string Toast(PrizeManager* manager) {
        return manager->PrizeNoti->entity()->activeSelf() ? manager->PrizeNoti->Message() : "";
    }

    std::vector<std::string> notices;

private:
    // Keeps only the message, the second argument, and does not call the callback passed with the
    // notice.
    Zendra::EventEx::On<std::string, std::string, Zendra::EventEx::On<>> m_onNotice{
        [this](const std::string&, const std::string& message, const Zendra::EventEx::On<>&) {
            notices.push_back(message);
        }};
};

TEST_F(PrizeManagerTest, TheSixthGameStartPostsTheEntryFormFieldByFieldAndToastsTheCount) {
    Script("/form", {200, "ok"});
    PrizeManager* manager = Launch();
    for (int i = 0; i < 5; ++i) manager->RequestEntry(false);
    // Nothing is expected to happen here, so there is no condition to wait for; the short run
    // gives a wrongly started post time to reach the server.
    FramesFor(0.05);
    EXPECT_TRUE(Posts().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("EntryTryCount"), 5);

    manager->RequestEntry(false);
    ASSERT_TRUE(FramesUntil([&] { return !manager->isPosting(); }));
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Posts()[0].path, "/form");
    // Field names are form-encoded as well as values: the space in "entry.1 id" becomes + and the
    // ampersand in "prod&x" becomes %26, which would otherwise split the field in two. The
    // nickname is empty but its field is still sent.
    EXPECT_EQ(Posts()[0].body,
              "entry.1+id=scripted-player&nick=&prod%26x=" + engine::Application::productName() +
                  "&build=" + engine::Application::version() + "&ver=3");
    EXPECT_EQ(PlayerPrefs::GetInt("EntryTryCount"), 0);
    EXPECT_EQ(Toast(manager), "봄맞이 이벤트에 응모되었습니다. 현재 응모횟수:1");
    EXPECT_EQ(PrizeManager::EntryEventVersion().value(), 3);
}

TEST_F(PrizeManagerTest, AnEntryIsCountedOnlyAfterATwoHundredsReplyAndIsTriedAgainOtherwise) {
    struct Case {
        ScriptedAnswer answer;
        const char* what;
    };
    // None of these may count as an entry. The last one carries status 200 but is held back past
    // the 0.3 second time-out set below, so a good status alone is not enough.
    for (const auto& [answer, what] :
         std::vector<Case>{{{500, "down"}, "a 500"},
                           {{404, ""}, "a 404"},
                           {{302, ""}, "a redirect"},
                           {{200, "", "text/plain", 8}, "a reply slower than the time-out"}}) {
        SCOPED_TRACE(what);
        Zendra::RemoteContentSettings settings = Zendra::RemoteContentSettings::Get();
        settings.timeoutSeconds = 0.3;
        Zendra::RemoteContentSettings::Override(settings);
        Script("/form", answer);
        PrizeManager* manager = Launch();
        // Five starts are already counted, so the next request is the sixth and posts. After a
        // failed post the counter still reads 5, neither reset to 0 nor raised to 6, which makes
        // the very next request post again.
        PlayerPrefs::SetInt("EntryTryCount", 5);
        manager->RequestEntry(false);
        ASSERT_TRUE(FramesUntil([&] { return !manager->isPosting(); }));
        EXPECT_EQ(Toast(manager), "");
        EXPECT_EQ(PrizeManager::EntryCount().value(), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("EntryTryCount"), 5) << "the next game start posts again";

        Script("/form", {200, "ok"});
        manager->RequestEntry(false);
        ASSERT_TRUE(FramesUntil([&] { return !manager->isPosting(); }));
        EXPECT_EQ(PrizeManager::EntryCount().value(), 1);
        // The successful retry left the count at 1, and the next case expects to start from 0.
        PrizeManager::EntryCount().setValue(0);
        Close(manager);
    }
}

TEST_F(PrizeManagerTest, ShareEntriesAreChargedOnlyWhenTakenAndStopAtTheAllowance) {
    PrizeManager* manager = Launch();
    // An allowance of two share entries. Share requests post at once, without the five starts
    // counted first. The failed post leaves 2, and the two accepted ones bring it to 1 and then 0.
    PlayerPrefs::SetInt("EntryRemainCount_Share", 2);
    Script("/form", {500, ""});
    manager->RequestEntry(true);
    ASSERT_TRUE(FramesUntil([&] { return !manager->isPosting(); }));
    EXPECT_EQ(PlayerPrefs::GetInt("EntryRemainCount_Share"), 2);

    Script("/form", {200, "ok"});
    for (const char* toast : {"봄맞이 이벤트에 응모되었습니다. 현재 응모횟수:1 남은 공유 응모횟수:1",
                              "봄맞이 이벤트에 응모되었습니다. 현재 응모횟수:2 남은 공유 응모횟수:0"}) {
        manager->RequestEntry(true);
        ASSERT_TRUE(FramesUntil([&] { return !manager->isPosting(); }));
        EXPECT_EQ(Toast(manager), toast);
    }
    manager->RequestEntry(true);
    FramesFor(0.05);
    // One refused and two accepted posts make 3; the fourth request finds the allowance at 0 and
    // sends nothing.
    EXPECT_EQ(Posts().size(), 3u);
}

TEST_F(PrizeManagerTest, NothingIsPostedOrCountedWithoutASignedInPlayer) {
    Script("/form", {200, "ok"});
    PrizeManager* manager = Launch();
    game->SignOut();
    // Mixes four share requests (i = 0, 2, 4, 6) with three plain ones, so both kinds are seen to
    // do nothing. The start counter stays at 0 too: starts without a player are not saved up for
    // later.
    for (int i = 0; i < 7; ++i) manager->RequestEntry(i % 2 == 0);
    manager->RequestShowNotice();
    FramesFor(0.05);
    EXPECT_TRUE(Posts().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("EntryTryCount"), 0);
    EXPECT_FALSE(manager->NoticePopupObj->activeSelf());
}

TEST_F(PrizeManagerTest, TheNoticeShowsOnANewDayAndOtherwiseByTheSeededDraw) {
    struct Case {
        int storedDay;
        float rate;
        float draw;
        bool shown;
    };
    // A seeded source gives the draws of the table's last rows, so they repeat.
    engine::SeededRandom seeded(24);
    // The draw is cut to float before it goes into the table, so rate and draw are exactly equal
    // in the fifth row and the boundary is really tested.
    const float seededDraw = static_cast<float>(seeded.NextDouble());
    // The first row shows by the day alone, since a draw of 1 against a rate of 0 would lose. With
    // today already stored, the notice shows when the draw is not above the rate: 0 against 0 and
    // equal values show, 0.5 against 0 does not, nor does a draw 0.01 above the rate.
    const std::vector<Case> cases{{TODAY - 1, 0.0f, 1.0f, true},
                                  {TODAY, 0.0f, 0.0f, true},
                                  {TODAY, 0.0f, 0.5f, false},
                                  {TODAY, 1.0f, 1.0f, true},
                                  {TODAY, seededDraw, seededDraw, true},
                                  {TODAY, seededDraw - 0.01f, seededDraw, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stored day " << c.storedDay << ", rate " << c.rate << ", draw " << c.draw);
        PlayerPrefs::SetInt("PrizeNotice", c.storedDay);
        PlayerPrefs::SetInt("EntryRemainCount_Share", 3);
        PrizeManager* manager = Launch();
        manager->ShowNoticeRate = c.rate;
        manager->m_randomValue = [draw = c.draw] { return draw; };
        manager->RequestShowNotice();
        // Returns as soon as the popup shows, with up to 5 seconds allowed. Where it must stay
        // hidden the wait always runs out, so it is kept to 0.3. The result is left unused because
        // the next line checks the state.
        FramesUntil([&] { return manager->NoticePopupObj->activeSelf(); }, c.shown ? 5.0 : 0.3);
        EXPECT_EQ(manager->NoticePopupObj->activeSelf(), c.shown);
        EXPECT_EQ(PlayerPrefs::GetInt("PrizeNotice"), TODAY);
        // A new day refills the share allowance to 10, whatever was left; on the same day the 3
        // set above stays.
        EXPECT_EQ(PlayerPrefs::GetInt("EntryRemainCount_Share"), c.storedDay == TODAY ? 3 : 10);
        if (c.shown) {
            EXPECT_EQ(manager->NoticeTitleText->text(), "상품 이벤트");
        }
        manager->RequestShowNotice();  // once per manager
        Close(manager);
    }
}

TEST_F(PrizeManagerTest, ThePictureIsCachedByItsVersion) {
    const std::filesystem::path file =
        std::filesystem::path(PrizeManager::GetImageSavePath("PrizeEventTexture"));
    // Each call is a launch of its own with a document that differs only in imageVersion. After
    // the first call today is already the stored day, so from then on the notice appears by the
    // draw, with the manager's own rate.
    auto showNotice = [&](int imageVersion) {
        UseDocument(Document(server.url(""), 3, imageVersion));
        PrizeManager* manager = Launch();
        manager->RequestShowNotice();
        EXPECT_TRUE(FramesUntil([&] { return manager->NoticePopupObj->activeSelf(); }));
        EXPECT_TRUE(manager->ImgNotice->enabled());
        EXPECT_EQ(manager->ImgNotice->sprite(), PrizeManager::NOTICE_SPRITE);
        Close(manager);
    };
    showNotice(1);
    EXPECT_EQ(Requests("/pic.png"), 1);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(PlayerPrefs::GetInt("PrizeEventTexture"), 1);

    showNotice(1);
    EXPECT_EQ(Requests("/pic.png"), 1) << "the same version is read from the file";

    // Request counts add up over the test. Version 2 differs from the stored 1, so the picture is
    // fetched a second time although the file exists, and the stored version follows.
    showNotice(2);
    EXPECT_EQ(Requests("/pic.png"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("PrizeEventTexture"), 2);
}

TEST_F(PrizeManagerTest, DamagedOrRefusedContentLeavesTheEventClosed) {
    struct Case {
        const char* what;
        std::function<void()> script;
    };
    // Each case spoils one thing in an otherwise good setup. The oversized document is still valid
    // JSON, as only spaces follow it, and the oversized picture begins with a good one, so the
    // size is what must stop them.
    const std::vector<Case> cases{
        {"a document that is not JSON", [&] { UseDocument("<html>not found</html>"); }},
        {"an empty document", [&] { UseDocument(""); }},
        {"a document above the size cap",
         [&] { UseDocument(Document(server.url("")) + std::string(5000, ' ')); }},
        {"a 500 for the document",
         [&] {
             // The body is the good document, so only the status can cause the refusal.
             Script("/prize.json", {500, Document(server.url(""))});
         }},
        {"a picture that is not a picture",
         [&] {
             Script("/pic.png", {200, "GIF89a but not really", "image/png"});
         }},
        {"a picture above the size cap",
         [&] {
             Script("/pic.png", {200, testing_support::PngBytes() + std::string(5000, '\0'), "image/png"});
         }},
        {"a plain http document address with local sources off",
         [&] {
             Zendra::RemoteContentSettings settings = Zendra::RemoteContentSettings::Get();
             settings.allowLocalSources = false;
             Zendra::RemoteContentSettings::Override(settings);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Good content is scripted again before every case, because the previous one may have
        // replaced the document or the picture.
        Script("/pic.png", {200, testing_support::PngBytes(), "image/png"});
        UseDocument(Document(server.url("")));
        c.script();
        PrizeManager* manager = Launch(false);
        manager->RequestShowNotice();
        FramesFor(0.3);
        EXPECT_FALSE(manager->NoticePopupObj->activeSelf());
        // The file must not exist either: a refused picture kept on disk could be taken for a
        // cached one by a later launch.
        EXPECT_FALSE(std::filesystem::exists(PrizeManager::GetImageSavePath("PrizeEventTexture")));
        Close(manager);
        PrizeManager::ResetState();
        Zendra::RemoteContentSettings settings = Zendra::RemoteContentSettings::Get();
        // The last case turns local sources off, and the test server's plain http address is
        // refused while they are.
        settings.allowLocalSources = true;
        Zendra::RemoteContentSettings::Override(settings);
    }
    // Shows that the last case failed for the intended reason and not merely because nothing was
    // displayed.
    EXPECT_TRUE(log.Contains("only https addresses are fetched"));
}

TEST_F(PrizeManagerTest, TheWinnerAnswersOnceAndIsRecordedOnlyAfterATwoHundredsReply) {
    UseDocument(Document(server.url(""), 3, 1, "someone,scripted-player"));
    PrizeManager* manager = Launch();
    manager->RequestShowNotice();
    ASSERT_TRUE(FramesUntil([&] { return manager->WinnerPopupObj->activeSelf(); }));
    EXPECT_FALSE(manager->NoticePopupObj->activeSelf());
    EXPECT_TRUE(manager->AgreeCheckBox_Empty->activeSelf());

    // The checks run in order. The first confirm stops at the missing agreement; the second, with
    // the box ticked, stops at the empty mail field. Each gives one notice, leaves the popup open
    // and posts nothing.
    manager->OnClickConfirmWinner();
    manager->OnClickCheckBox_Agree();
    manager->NameInputField->setText("홍길동\n");
    manager->PhoneNumberInputField->setText("010-1234-5678");
    manager->OnClickConfirmWinner();
    EXPECT_EQ(notices, (std::vector<std::string>{"약관에 동의해주세요.",
                                                 "이름, 전화번호, 주소를 모두 입력해주세요."}));
    EXPECT_TRUE(manager->WinnerPopupObj->activeSelf());
    EXPECT_TRUE(Posts().empty());

    Script("/winner", {500, ""});
    manager->EmailInputField->setText("hong@example.com");
    manager->OnClickConfirmWinner();
    // The popup closes as soon as the form is sent, before the reply is known; the failure is then
    // told by a notice.
    EXPECT_FALSE(manager->WinnerPopupObj->activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return !manager->isPosting(); }));
    ASSERT_EQ(Posts().size(), 1u);
    // The line feed typed after the name is gone, and the three Korean letters are sent as nine
    // percent-encoded UTF-8 bytes. The @ becomes %40. The rejection field is sent empty when the
    // winner accepts.
    EXPECT_EQ(Posts()[0].body, "w.id=scripted-player&w.nick=&w.prod=" + engine::Application::productName() +
                                   "&w.build=" + engine::Application::version() +
                                   "&w.ver=3&w.name=%ED%99%8D%EA%B8%B8%EB%8F%99&w.phone=010-1234-5678&w.mail="
                                   "hong%40example.com&w.no=");
    EXPECT_EQ(PrizeManager::WinnerInputVersion().value(), -1) << "the form stays due";
    EXPECT_EQ(notices.back(), PrizeManager::NOTICE_NOT_SENT);
    // The winner's mail address and telephone number must stay out of the log, even when sending
    // fails.
    EXPECT_FALSE(log.Contains("hong@example.com"));
    EXPECT_FALSE(log.Contains("010-1234"));

    Script("/winner", {200, "ok"});
    // Rejecting posts the same form with Y in the rejection field and the personal fields empty,
    // although the input fields were filled before. It counts as an answer, so version 3 is
    // recorded once the reply is good.
    manager->OnClickRejectWinner();
    ASSERT_TRUE(FramesUntil([&] { return !manager->isPosting(); }));
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_NE(Posts()[1].body.find("&w.name=&w.phone=&w.mail=&w.no=Y"), std::string::npos);
    EXPECT_EQ(PrizeManager::WinnerInputVersion().value(), 3);
    manager->RequestWinner(true);
    FramesFor(0.05);
    EXPECT_EQ(Posts().size(), 2u) << "an answer already recorded is not posted again";
    Close(manager);

    // The player is still in the winners list, but the recorded version 3 has outlasted Close and
    // equals the document's, so the ordinary notice comes instead of the form.
    PrizeManager* next = Launch();
    next->RequestShowNotice();
    ASSERT_TRUE(FramesUntil([&] { return next->NoticePopupObj->activeSelf(); }));
    EXPECT_FALSE(next->WinnerPopupObj->activeSelf());
}

TEST_F(PrizeManagerTest, TheTermsAndEventLinksGoThroughTheLinkOpener) {
    // The scripted opener only records the addresses. It is installed as the default instance,
    // which is class-level, so it is taken out again at the end.
    auto opener = std::make_shared<services::ScriptedLinkOpener>();
    services::ILinkOpener::SetDefaultInstance(opener);
    UseDocument(Document(server.url(""), 3, 1, "scripted-player"));
    PrizeManager* manager = Launch();
    manager->RequestShowNotice();
    ASSERT_TRUE(FramesUntil([&] { return manager->WinnerPopupObj->activeSelf(); }));
    manager->OnClickAgreementLink();
    manager->OnClickEvent();
    EXPECT_EQ(opener->opened(),
              (std::vector<std::string>{"https://example.com/terms", "https://example.com/event"}));
    services::ILinkOpener::SetDefaultInstance(nullptr);
}

TEST(PrizeInfoTest, WinnersAreSplitOnCommasOrLineFeeds) {
    struct Case {
        std::string text;
        std::vector<std::string> ids;
    };
    // A comma anywhere makes commas the only separator, and line feeds are then dropped: " a,b\nc
    // " gives "a" and "bc". Only the outer ends of the text are trimmed, so "a, b" keeps the space
    // in " b", which would not equal the id "b". An empty text gives one empty id, not an empty
    // list.
    for (const Case& c : std::vector<Case>{
             {" a,b\nc ", {"a", "bc"}}, {"a, b", {"a", " b"}}, {"a\nb\n", {"a", "b"}}, {"", {""}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Zendra::PrizeInfo::SplitWinners(c.text), c.ids);
    }
}

TEST(PrizeInfoTest, AnUnknownProductGetsADisabledItemOfItsName) {
    const Zendra::PrizeInfo info = Zendra::PrizeInfo::Parse(R"({"items":[{"name":"A","enable":true}]})");
    EXPECT_TRUE(info.GetItem("A").enable);
    // Looking up a missing name gives a usable item that is switched off, so callers need no
    // separate test for absence. Text that cannot be parsed gives an empty list in the same
    // spirit.
    EXPECT_EQ(info.GetItem("B").name, "B");
    EXPECT_FALSE(info.GetItem("B").enable);
    EXPECT_TRUE(Zendra::PrizeInfo::Parse("{not json").items.empty());
}

TEST(PrizeManagerTextTest, XorWithAnEmptyKeyGivesTheInputAndTwiceGivesItBack) {
    // A key shorter than the text is repeated, as the one-letter key over three letters shows: 'a'
    // ^ 'k' is 0x61 ^ 0x6B = 0x0A. An empty key has nothing to repeat and must be handled apart.
    EXPECT_EQ(PrizeManager::xorIt(u"", u"abc"), u"abc");
    EXPECT_EQ(PrizeManager::xorIt(u"k", u"abc"), (std::u16string{u'a' ^ u'k', u'b' ^ u'k', u'c' ^ u'k'}));
    EXPECT_EQ(PrizeManager::xorIt(u"key", PrizeManager::xorIt(u"key", u"상품 이벤트")), u"상품 이벤트");
}

TEST(PrizeManagerTextTest, TypedTextsLoseControlCharactersAndAreCut) {
    EXPECT_EQ(PrizeManager::CleanTyped("a\tb\r\nc\x7f", 10), "abc");
    // The limit counts characters, not bytes: these three Korean letters take nine bytes in UTF-8,
    // and a cut at byte 3 would leave only the first.
    EXPECT_EQ(PrizeManager::CleanTyped("홍길동전", 3), "홍길동");
    // C2 85 is the UTF-8 form of the control character U+0085, so both bytes must go together. The
    // literal is split because a hex escape takes in every hex digit after it, and "b" is one.
    EXPECT_EQ(PrizeManager::CleanTyped("a\xC2\x85"
                                       "b",
                                       10),
              "ab");
}

}  // namespace
