// The leaderboard button and the local boards' popup: the sign-in first when needed, the popup's texts
// from the local boards, and its drawing offscreen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "online/social/UIButtonLeaderboard.h"
#include "online/social/UIPopupLeaderboard.h"
#include "screens/framework/focus/UIEventManager.h"
#include "services/LeaderboardIds.h"
#include "services/LocalLeaderboards.h"
#include "services/ScriptedGameService.h"
#include "tests/screens/framework/popups/PopupFixture.h"

using services::LeaderboardIds;
using Zendra::UIButtonLeaderboard;
using Zendra::UIPopupLeaderboard;

namespace {

// Connects a leaderboard button, the popup and local boards through the default service instances.
// The scripted game service holds back its sign-in answer until a test delivers it, so the state
// in between can be checked.
class LeaderboardPopupTest : public popup_testing::PopupTest {
protected:
    LeaderboardPopupTest() {
        boards = std::make_shared<services::LocalLeaderboards>();
        services::ILeaderboards::SetDefaultInstance(boards);
        game = std::make_shared<services::ScriptedGameService>();
        services::IGameService::SetDefaultInstance(game);
        popup = UIPopupLeaderboard::Place(canvas);
        engine::Entity* entity = engine::RectTransform::CreateEntity("ButtonLeaderboard", canvas);
        touch = entity->AddComponent<engine::Button>();
        // Sits on the same entity as the engine button, so a click on that button reaches it.
        button = entity->AddComponent<UIButtonLeaderboard>();
        button->m_internalID = LeaderboardIds::BEST_SCORE;
        Frames(1);
    }
    ~LeaderboardPopupTest() override {
        // The default instances are process-wide and would otherwise carry this test's boards and
        // sign-in state into the next one.
        services::ILeaderboards::SetDefaultInstance(nullptr);
        services::IGameService::SetDefaultInstance(nullptr);
    }

    std::shared_ptr<services::LocalLeaderboards> boards;
    std::shared_ptr<services::ScriptedGameService> game;
    UIPopupLeaderboard* popup = nullptr;
    UIButtonLeaderboard* button = nullptr;
    engine::Button* touch = nullptr;
};

TEST_F(LeaderboardPopupTest, TheBoardsShowTheirBestAndTheirLastEntriesNewestFirst) {
    // Seven scores go in and the row lists the last five, newest first: 100, 90, 80, 70, 50. The
    // 1200 is too old for that list but is still shown as the best; the 300 appears nowhere.
    for (const std::int64_t score : {300, 1200, 50, 70, 80, 90, 100})
        boards->ReportScore(LeaderboardIds::IdOf(LeaderboardIds::BEST_SCORE), score);
    boards->ReportScore(LeaderboardIds::IdOf(LeaderboardIds::TOP_LEVEL), 12);
    // Only sets what the answer will be; nothing is answered until DeliverAnswers.
    game->SetSignInResult(true);
    EXPECT_FALSE(popup->isOpend());
    touch->Click();
    EXPECT_FALSE(popup->isOpend());  // signing in first
    game->DeliverAnswers();
    Frames(1);
    ASSERT_TRUE(popup->isOpend());
    // The id recorded is that of the board set on the button. The popup lists all three boards in
    // any case and marks the requested one in bold.
    EXPECT_EQ(boards->overlayOpenings(), (std::vector<std::string>{"leaderboard_best_score"}));
    EXPECT_EQ(popup->m_txtTitle->text(), UIPopupLeaderboard::TITLE_TEXT);
    EXPECT_EQ(popup->m_txtBoards[0]->text(), "최고 레벨  최고 12  최근 12");
    EXPECT_EQ(popup->m_txtBoards[1]->text(), "최고 점수  최고 1200  최근 100, 90, 80, 70, 50");
    // Nothing was reported to this board, so its row says that there is no record.
    EXPECT_EQ(popup->m_txtBoards[2]->text(), "최고 상금  기록 없음");
    EXPECT_TRUE(popup->m_txtBoards[1]->bold());
    EXPECT_FALSE(popup->m_txtBoards[0]->bold());

    // Signed in now: the next touch opens it at once.
    popup->Close();
    touch->Click();
    EXPECT_TRUE(popup->isOpend());
    engine::Entity::Create("Events")->AddComponent<Zendra::UIEventManager>();
    BackKey();
    EXPECT_FALSE(popup->isOpend());
}

TEST_F(LeaderboardPopupTest, AFailedSignInDropsTheRequestAndTheNextTouchAsksAgain) {
    game->SetSignInResult(false);
    touch->Click();
    touch->Click();  // one sign-in under way answers for both
    // The second touch starts no sign-in of its own while the first is unanswered.
    EXPECT_EQ(game->signInCount(), 1);
    game->DeliverAnswers();
    Frames(1);
    EXPECT_FALSE(popup->isOpend());
    // The pending request is static, so one left behind by a failure could be carried out after a
    // later sign-in.
    EXPECT_EQ(UIButtonLeaderboard::reqPlatformID(), "");
    game->SetSignInResult(true);
    touch->Click();
    // The count goes from 1 to 2, which shows that the failure also ended the sign-in under way
    // and a new one could start.
    EXPECT_EQ(game->signInCount(), 2);
    game->DeliverAnswers();
    Frames(1);
    EXPECT_TRUE(popup->isOpend());
}

TEST_F(LeaderboardPopupTest, ThePopupIsDrawnOverTheBoardWithItsRows) {
    std::string error;
    auto renderer = engine::Renderer::CreateOffscreen(720, 1280, engine::RenderSettings{}, &error);
    ASSERT_TRUE(renderer) << error;
    boards->ReportScore(LeaderboardIds::IdOf(LeaderboardIds::BEST_SCORE), 777);
    // Opens the popup directly, without the button and its sign-in.
    UIButtonLeaderboard::OpenOverlay("");
    Frames(1);
    renderer->Draw(engine);
    // The panel's cream at its centre's left edge, the blocker's dark outside it, text in a row.
    const engine::Color32 panel = renderer->PixelAt(60, 640);
    EXPECT_GT(panel.r, 200);
    EXPECT_GT(panel.b, 180);
    const engine::Color32 outside = renderer->PixelAt(10, 640);
    EXPECT_LT(outside.r, 60);
    const engine::Rect row = renderer->ScreenRect(*popup->m_txtBoards[1]->entity());
    // Counts the dark pixels in the row's rectangle, those with red below 120. The panel's own red
    // is above 200, so they come from the text, and asking for more than 50 rules out a few stray
    // edge pixels.
    int lit = 0;
    for (int y = static_cast<int>(row.y); y < static_cast<int>(row.y + row.height); ++y)
        for (int x = static_cast<int>(row.x); x < static_cast<int>(row.x + row.width); ++x)
            lit += renderer->PixelAt(x, y).r < 120;
    EXPECT_GT(lit, 50);
}

}  // namespace
