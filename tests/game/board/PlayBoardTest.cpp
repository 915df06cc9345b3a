// The board's state machine: multipliers and the shuffle's levels, the deal, and what a new or cleared
// hand leaves of the last one.
#include <map>
#include <set>

#include "core/routines/SequenceHost.h"
#include "core/time/TimeManager.h"
#include "tests/game/hand/HandFixture.h"

namespace game_testing {
namespace {

using Moonfield::Card;
using Moonfield::PlayBoard;
using STATUS = PlayBoard::STATUS;

TEST(PlayBoardMultipliers, DrawsAndSuperBet) {
    // No draw leaves the bet as it is; from then on each draw in a row adds 2, not a doubling:
    // three draws give 6, not 8.
    const std::map<int, int> nagari = {{0, 1}, {1, 2}, {2, 4}, {3, 6}};
    for (const auto& [draws, multiplier] : nagari)
        EXPECT_EQ(PlayBoard::CalcNagariMultiplier(draws), multiplier);
    // The counters and the status are static and outlive a test, so they are cleared both before
    // and after.
    PlayBoard::ClearPlayBoard();
    PlayBoard::s_iNagariCount.setValue(2);
    PlayBoard::s_iSuperBet.setValue(3);
    // Two draws give 4, times the super bet of 3.
    EXPECT_EQ(PlayBoard::totalBetMultiplier(), 12);
    PlayBoard::s_iLastWinScore = 100;
    // A score of 100 is enough only while the status is WIN; 99 falls short even then.
    EXPECT_FALSE(PlayBoard::isBigWin());
    PlayBoard::currentStatus.setValue(STATUS::WIN);
    EXPECT_TRUE(PlayBoard::isBigWin());
    PlayBoard::s_iLastWinScore = 99;
    EXPECT_FALSE(PlayBoard::isBigWin());
    PlayBoard::ClearPlayBoard();
}

TEST(PlayBoardShuffle, LevelsChooseTheGradeAndTheEvenChance) {
    // The levels are shared state returned by reference. They are put back to their defaults at
    // the start and again at the end, so the change made below does not reach other tests.
    PlayBoard::shuffleLevels() = {};
    EXPECT_FLOAT_EQ(PlayBoard::AdvantageGrade(1), 1.0f);
    EXPECT_FLOAT_EQ(PlayBoard::AdvantageGrade(10), 0.0f);
    // The grade does not slide on below 0: one level past 10 it is already -1.
    EXPECT_FLOAT_EQ(PlayBoard::AdvantageGrade(11), -1.0f);
    EXPECT_FLOAT_EQ(PlayBoard::EvenShuffleChance(10), 0.0f);
    // Above level 10 the chance grows by 0.0175 a level: 1 step gives 0.0175 at level 11, and 20
    // steps give 0.35 at level 30.
    EXPECT_NEAR(PlayBoard::EvenShuffleChance(11), 0.0175f, 1e-6);
    EXPECT_NEAR(PlayBoard::EvenShuffleChance(30), 0.35f, 1e-6);
    PlayBoard::shuffleLevels().equalShuffleLevel = 10;
    // Lowering the one threshold to 10 lifts the same level 11 from 0.0175 to 0.7.
    EXPECT_NEAR(PlayBoard::EvenShuffleChance(11), 0.7f, 1e-6);
    PlayBoard::shuffleLevels() = {};
}

class PlayBoardTest : public HandTest {
protected:
    int PlayerCards() const { return board->playerHand()->cardCount(); }
    int EnemyCards() const { return board->enemyHand()->cardCount(); }
    // The player's turn marks the end of the deal only when the player moves first; with the
    // computer first, wait for ENEMY_TURN instead.
    static bool Dealt() { return PlayBoard::currentStatus.value() == STATUS::PLAYER_TURN; }
};

TEST_F(PlayBoardTest, DealsFiveFiveFiveFiveAndEightThenThePlayerMoves) {
    ASSERT_NE(board, nullptr);
    std::vector<STATUS> seen;
    // Observed before the hand starts, or DISTRIBUTE would be missing from the list.
    ObserveStatus([&](STATUS s) { seen.push_back(s); });
    board->StartPlay(false, 0);
    ASSERT_TRUE(RunUntil(Dealt));
    EXPECT_EQ(PlayerCards(), 10);
    EXPECT_EQ(EnemyCards(), 10);
    EXPECT_EQ(board->roundNo(), 1);
    EXPECT_EQ(seen, (std::vector<STATUS>{STATUS::DISTRIBUTE, STATUS::START_ROUND, STATUS::PLAYER_TURN}));
    const std::vector<Card*> all = AllCards();
    std::set<int> ids;
    for (Card* card : all) ids.insert(card->ID());
    // Equal sizes mean no card exists twice, and the total below means none was lost on the way to
    // the hands, the floor or the pile.
    EXPECT_EQ(ids.size(), all.size());
    EXPECT_EQ(static_cast<int>(all.size()), Moonfield::CardDeck::totalCardCount);
}

TEST_F(PlayBoardTest, ComputerFirstDealsItsHandFirst) {
    board->SetPlayerFirst(false);
    // The prepared order has to be set before StartPlay. Its first five cards go to whoever moves
    // first, here the computer.
    board->SetNextDeal(Deal({100, 102, 103, 104, 201}));
    board->StartPlay(false, 0);
    ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() == STATUS::ENEMY_TURN; }));
    for (int id : {100, 102, 103, 104, 201}) {
        bool inEnemy = false;
        for (Card* card : board->enemyHand()->cards()) inEnemy = inEnemy || card->ID() == id;
        EXPECT_TRUE(inEnemy) << id;
    }
}

TEST_F(PlayBoardTest, ShortPileEndsTheDealInsteadOfSpinning) {
    Moonfield::CardTemplates shortSet = *templates;
    // Twelve cards cannot fill even the two hands, which take 20. The bonus cards are removed as
    // well so that the pile holds exactly 12.
    shortSet.m_lstCardTemplates.resize(12);
    shortSet.m_lstBonusCardTemplates.clear();
    board->cardDeck()->SetTemplates(shortSet);
    board->StartPlay(false, 0);
    ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() != STATUS::DISTRIBUTE; }, 2000));
    // Every card of the short pile was still dealt somewhere before the deal gave up.
    EXPECT_EQ(PlayerCards() + EnemyCards() + FloorCount(), 12);
    EXPECT_EQ(board->cardDeck()->remainCardCount(), 0);
}

TEST_F(PlayBoardTest, NewHandMidDealEndsTheOldDeal) {
    Moonfield::PlaySpeed slow;
    // The moves take time here so that 8 frames later the first deal is still under way.
    slow.cardMoveDuration = 0.05f;
    slow.cardMoveSlowDuration = 0.05f;
    slow.cardOpenChecking = 0.05f;
    Moonfield::PlaySpeedControl::setCurrentSpeed(slow);
    // Choosing no card keeps the player from throwing, so the hands still hold 10 cards when they
    // are counted.
    manager->choose = [](Moonfield::UserHand*) -> Card* { return nullptr; };
    board->StartPlay(false, 0);
    Frames(8);
    ASSERT_EQ(PlayBoard::currentStatus.value(), STATUS::DISTRIBUTE);
    const int first = board->handId();
    board->StartPlay(false, 0);
    EXPECT_NE(board->handId(), first);
    ASSERT_TRUE(RunUntil(Dealt));
    // Any step left over from the first deal gets 30 frames to show itself, as a surplus card or a
    // second round.
    Frames(30);
    EXPECT_EQ(PlayerCards(), 10);
    EXPECT_EQ(EnemyCards(), 10);
    EXPECT_EQ(board->roundNo(), 1);
    std::set<int> ids;
    for (Card* card : AllCards()) EXPECT_TRUE(ids.insert(card->ID()).second) << card->ID();
}

TEST_F(PlayBoardTest, EmptyHandAtTheTurnIsADraw) {
    board->StartPlay(false, 0);
    ASSERT_TRUE(RunUntil(Dealt));
    // The player's turn is on, so NextTurn passes to the computer, which has nothing left to
    // throw. The hand ends inside that call, and the draw is reported once.
    board->enemyHand()->ClearCards();
    PlayBoard::currentStatus.setValue(STATUS::PLAYER_TURN);
    board->NextTurn();
    EXPECT_EQ(PlayBoard::currentStatus.value(), STATUS::DRAW);
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(board->isWaitingTurn());
}

TEST_F(PlayBoardTest, ClearingDuringTheSlowDownRestoresTheTimeScale) {
    manager->choose = [](Moonfield::UserHand*) -> Card* { return nullptr; };
    board->StartPlay(false, 0);
    ASSERT_TRUE(RunUntil(Dealt));
    Card* card = board->playerHand()->cards().front();
    board->StartCoroutine(PlayBoard::CoOpenCard(card, board->cardDeck()->openTransform(), 1.0f, 1.0f, 0.2f));
    Frames(2);
    EXPECT_FLOAT_EQ(Zendra::TimeManager::playTimeScale.Value(), 0.2f);
    PlayBoard::ClearPlayBoard();
    // Checked before any frame runs: clearing itself restores the scale. The three frames after it
    // show that the stopped routine does not write 0.2 back.
    EXPECT_FLOAT_EQ(Zendra::TimeManager::playTimeScale.Value(), 1.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(Zendra::TimeManager::playTimeScale.Value(), 1.0f);
    EXPECT_EQ(PlayBoard::currentStatus.value(), STATUS::NONE);
}

TEST_F(PlayBoardTest, NoSeatSurvivesTheSceneThatHeldIt) {
    board->StartPlay(false, 0);
    ASSERT_TRUE(RunUntil(Dealt));
    ASSERT_NE(PlayBoard::currentPlayer().hand(), nullptr);
    engine.RegisterScene("Empty", [] {});
    engine.LoadScene("Empty");
    Frames(2);
    EXPECT_EQ(PlayBoard::instance(), nullptr);
    // The current seat is static and outlives the board, so it must give null rather than pointers
    // into the destroyed scene.
    EXPECT_EQ(PlayBoard::currentPlayer().hand(), nullptr);
    EXPECT_EQ(PlayBoard::currentPlayer().deck(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PlayBoardTest, AutoPlayOnPlaysTheWaitingTurn) {
    manager->choose = [](Moonfield::UserHand*) -> Card* { return nullptr; };
    board->StartPlay(false, 0);
    ASSERT_TRUE(RunUntil(Dealt));
    Frames(2);
    EXPECT_TRUE(board->isWaitingForThrow());
    const int before = manager->processed;
    PlayBoard::SetAutoPlay(true);
    // Switching auto play on handles the waiting turn within the call, with no frame needed.
    // Switching it on again finds nothing waiting, so the count stays at `before` + 1.
    EXPECT_EQ(manager->processed, before + 1);
    EXPECT_FALSE(board->isWaitingForThrow());
    PlayBoard::SetAutoPlay(true);
    EXPECT_EQ(manager->processed, before + 1);
}

}  // namespace
}  // namespace game_testing
