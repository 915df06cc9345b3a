// The review prompt: which requests of a launch ask, the listener that takes the question over, the
// framework's question without one, and the acceptance that opens the store page once for good.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/storage/EncryptPrefs.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "online/social/UIRequestReview.h"
#include "screens/framework/popups/FrameworkPopups.h"
#include "screens/framework/popups/UIPopupYesNo.h"
#include "services/ScriptedLinkOpener.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using Zendra::UIRequestReview;
namespace EventEx = Zendra::EventEx;

namespace {

// Gives each test fresh static state, a data folder and a link opener that records addresses
// instead of opening them.
class RequestReviewTest : public testing_support::EngineTest {
protected:
    RequestReviewTest() {
        UIRequestReview::ResetStatics();
        opener = std::make_shared<services::ScriptedLinkOpener>();
        services::ILinkOpener::SetDefaultInstance(opener);
    }
    ~RequestReviewTest() override {
        // Listeners hold references to a test's local variables, so none may stay registered once
        // the test has ended.
        UIRequestReview::onRequestStoreReview.DeleteAll();
        UIRequestReview::ResetStatics();
        services::ILinkOpener::SetDefaultInstance(nullptr);
    }

    UIRequestReview* Place(int interval, const std::string& url = "https://store.example/app") {
        auto* review = engine::Entity::Create("RequestReview")->AddComponent<UIRequestReview>();
        // The interval and the link are set before the first frame runs, so the component starts
        // with them.
        review->m_iRepeatInterval = interval;
        review->m_szUrlGooglePlay = url;
        Frames(1);
        return review;
    }

    // The requests, 1-based, that reached the listener, out of `requests`; the listener declines.
    std::vector<int> Asked(int requests) {
        std::vector<int> asked;
        int request = 0;
        // The lambda holds the counter by reference and so records the request being made at that
        // moment. It never calls the function it is handed, and that counts as declining.
        UIRequestReview::onRequestStoreReview.Add(
            EventEx::On<EventEx::On<>>([&](const EventEx::On<>&) { asked.push_back(request); }));
        for (request = 1; request <= requests; ++request) UIRequestReview::RequestStoreReview();
        // Has to happen before returning, because the listener refers to variables of this call.
        UIRequestReview::onRequestStoreReview.DeleteAll();
        return asked;
    }

    testing_support::PlayerDataFolder data;
    std::shared_ptr<services::ScriptedLinkOpener> opener;
};

TEST_F(RequestReviewTest, EveryIntervalthRequestAsks) {
    struct Case {
        int interval;
        std::vector<int> asked;
    };
    // Fifteen requests at interval 5 ask at 5, 10 and 15, while at interval 20 they never get that
    // far. Intervals 1 and 0 both ask on every request, so three requests are enough for them.
    for (const Case& c : std::vector<Case>{{5, {5, 10, 15}}, {1, {1, 2, 3}}, {0, {1, 2, 3}}, {20, {}}}) {
        SCOPED_TRACE(c.interval);
        // Starts the count again, so that requests left over from one case do not move the first
        // question of the next.
        UIRequestReview::ResetStatics();
        Place(c.interval);
        EXPECT_EQ(Asked(c.interval > 1 ? 15 : 3), c.asked);
    }
    // Every question was declined, so the store page was never opened.
    EXPECT_TRUE(opener->opened().empty());
}

TEST_F(RequestReviewTest, WithoutTheComponentOrAStoreLinkNothingAsksOrCounts) {
    EXPECT_EQ(Asked(10), std::vector<int>{});
    // The count stays at 0 as well, so early requests do not bring the first question forward once
    // the component and its link are there.
    EXPECT_EQ(UIRequestReview::currentCheckCount(), 0);
    Place(1, "");
    EXPECT_EQ(Asked(10), std::vector<int>{});
    EXPECT_EQ(UIRequestReview::currentCheckCount(), 0);
}

TEST_F(RequestReviewTest, AcceptingOpensTheStorePageAndNothingAsksAgain) {
    Place(2);
    int asked = 0;
    UIRequestReview::onRequestStoreReview.Add(EventEx::On<EventEx::On<>>([&](const EventEx::On<>& accept) {
        ++asked;
        accept();
    }));
    // At interval 2, six requests would ask at 2, 4 and 6. The listener accepts at the second, so
    // the count stays at 1 and the page is opened once.
    for (int i = 0; i < 6; ++i) UIRequestReview::RequestStoreReview();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"https://store.example/app"});
    EXPECT_TRUE(Zendra::EncryptPrefs::GetBool(UIRequestReview::PREFS_KEY_REVIEW));
}

TEST_F(RequestReviewTest, WithoutAListenerTheFrameworksQuestionAsks) {
    engine::Entity* root = engine::RectTransform::CreateEntity("Canvas");
    Zendra::UIPopupYesNo* question = Zendra::FrameworkPopups::PlaceYesNo(root);
    // Interval 1 makes the very first request ask, and since no listener is registered the
    // question goes to the popup placed above.
    Place(1);
    Frames(1);
    UIRequestReview::RequestStoreReview();
    ASSERT_TRUE(question->isOpend());
    // Yes has the same effect as a listener calling the function it is handed: the store page
    // opens.
    question->OnClickYes();
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"https://store.example/app"});
}

}  // namespace
