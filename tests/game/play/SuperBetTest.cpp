// The super bet: the multiplier of a full history, the offer and its two answers, and the plain hand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Entity.h"
#include "online/social/UIRequestReview.h"
#include "tests/game/play/PlayFixture.h"

namespace game_testing {
namespace {

using Moonfield::PlayBoard;
using Moonfield::PlayManager;
using Zendra::EventEx::On;

// Records the hands it is asked to start.
class StartRecorder : public PlayManager {
public:
    // The iSuperBet of each hand started, in order; 0 stands for a plain hand.
    std::vector<int> started;

protected:
    // Overriding the start hook lets a test see that a hand would begin, and with which
    // multiplier, without running the base class's start.
    void RecvStartPlay(bool, int iSuperBet) override { started.push_back(iSuperBet); }
};

class SuperBetTest : public PlayTest {
protected:
    // The tests drive PlayManager through static functions; the hands these start arrive at this
    // component.
    SuperBetTest() { manager = engine::Entity::Create("PlayManager")->AddComponent<StartRecorder>(); }
    StartRecorder* manager = nullptr;
};

// The index is the number of wins, and the last step jumps from 6 to 10. Counts outside 0 to 5
// take the nearest end: -1 gives 2 and 9 gives 10.
TEST_F(SuperBetTest, TheMultiplierGrowsWithTheWinsOfTheFiveHands) {
    const std::vector<int> expected = {2, 3, 4, 5, 6, 10};
    for (int wins = 0; wins <= 5; ++wins) EXPECT_EQ(PlayManager::GetSuperBetMultiplier(wins), expected[wins]);
    EXPECT_EQ(PlayManager::GetSuperBetMultiplier(-1), 2);
    EXPECT_EQ(PlayManager::GetSuperBetMultiplier(9), 10);
    EXPECT_EQ(PlayManager::GetWinCount(nullptr), 0);
}

// Three wins give 5, offered together with a factor of 10. Nothing starts until an answer comes:
// passing starts the hand at 5, accepting at 5 x 10 = 50.
TEST_F(SuperBetTest, AFullHistoryIsOfferedAndEitherAnswerStartsTheHandWithItsMultiplier) {
    PlayManager::superBetStatus() = {true, false, true, true, false};
    std::vector<std::pair<int, int>> offers;
    PlayManager::onSuperBet.Add(
        On<int, int>([&](int multi, int factor) { offers.emplace_back(multi, factor); }));
    PlayManager::ProcSuperBet();
    EXPECT_EQ(offers, (std::vector<std::pair<int, int>>{{5, 10}}));
    EXPECT_EQ(PlayBoard::superBetMultiplier(), 5);
    EXPECT_TRUE(manager->started.empty());
    PlayManager::OnPassSuperBet();
    PlayManager::OnMultiSuperBet();
    EXPECT_EQ(manager->started, (std::vector<int>{5, 50}));
}

// With nobody to answer, waiting would leave the game without a next hand, so the multiplier of
// five wins, 10, is used directly.
TEST_F(SuperBetTest, WithoutAListenerTheOfferIsPassedAtOnce) {
    PlayManager::superBetStatus() = {true, true, true, true, true};
    PlayManager::ProcSuperBet();
    EXPECT_EQ(manager->started, std::vector<int>{10});
}

TEST_F(SuperBetTest, AShortOrOverlongHistoryStartsAPlainHandAndABigWinAsksForAReview) {
    // The store's review prompt, asking at every request.
    auto* review = engine::Entity::Create("RequestReview")->AddComponent<Zendra::UIRequestReview>();
    review->m_iRepeatInterval = 1;
    review->m_szUrlGooglePlay = "https://store.example/app";
    Frames(1);
    int reviews = 0;
    Zendra::UIRequestReview::onRequestStoreReview.Add(
        Zendra::EventEx::On<Zendra::EventEx::On<>>([&](const Zendra::EventEx::On<>&) { ++reviews; }));
    PlayManager::superBetStatus() = {true, true, true, true};
    // A big win is set up from the score and the WIN status together. Further down only the status
    // changes to LOSE, and the review count stays at 1.
    PlayBoard::s_iLastWinScore = 120;
    PlayBoard::currentStatus.setValue(PlayBoard::STATUS::WIN);
    ASSERT_TRUE(PlayBoard::isBigWin());
    PlayManager::ProcSuperBet();
    EXPECT_EQ(reviews, 1);
    PlayBoard::currentStatus.setValue(PlayBoard::STATUS::LOSE);
    PlayManager::superBetStatus() = {true, true, true, true, true, true};
    PlayManager::ProcSuperBet();
    EXPECT_EQ(reviews, 1);
    EXPECT_EQ(manager->started, (std::vector<int>{0, 0}));
    // The event is static and its listener refers to the local counter, so it must be removed
    // before the test returns.
    Zendra::UIRequestReview::onRequestStoreReview.DeleteAll();
    Zendra::UIRequestReview::ResetStatics();
}

}  // namespace
}  // namespace game_testing
