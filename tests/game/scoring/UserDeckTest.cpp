/*
 * Checks how a captured pile is scored and settled: the multipliers of goes and shakes, the payout
 * between two piles, the go-or-stop decision, the four-of-a-month check of the first round, and
 * the texts that describe results. Cards go straight into a pile's groups, the tests then declare
 * goes, shakes or a stop on the deck, and the score, the combination results and the payout are
 * read back from it. Hands, floor, round number and first mover reach the decks through the board,
 * so tests that depend on them seat the hands on it first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "game/board/CardOpenSpace.h"
#include "game/board/UserHand.h"
#include "game/scoring/CalculatorDeck.h"
#include "game/scoring/CombiRound.h"
#include "game/scoring/UserDeck.h"
#include "game/scoring/UserDeckExtensions.h"
#include "tests/game/scoring/ScoringFixture.h"

using namespace Moonfield;

namespace {

// The value a multiplier or payout takes when the true product no longer fits in 64 signed bits.
constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();

TEST(UserDeckMultiplierTest, GoAndShakeMultipliers) {
    // The first two goes do not multiply; from the third on the factor is 2^(count - 2), so 5 goes
    // give 2^3 = 8. At 64 goes 2^62 still fits, while 65 would need 2^63 and saturates. Negative
    // counts behave like zero.
    const std::pair<int, std::int64_t> goes[] = {{-1, 1},
                                                 {0, 1},
                                                 {1, 1},
                                                 {2, 1},
                                                 {3, 2},
                                                 {4, 4},
                                                 {5, 8},
                                                 {33, std::int64_t{1} << 31},
                                                 {64, std::int64_t{1} << 62},
                                                 {65, MAX},
                                                 {std::numeric_limits<int>::max(), MAX}};
    for (auto [count, multiplier] : goes) EXPECT_EQ(UserDeck::CalcGoMultiplier(count), multiplier) << count;
    // Shakes double from the first one, 2^count, so the last exact value is at 62 and saturation
    // starts at 63, two counts earlier than for goes. The entries for 31 and 32 would expose a
    // shift done in 32 bits.
    const std::pair<int, std::int64_t> shakes[] = {{-3, 1},
                                                   {0, 1},
                                                   {1, 2},
                                                   {2, 4},
                                                   {31, std::int64_t{1} << 31},
                                                   {32, std::int64_t{1} << 32},
                                                   {62, std::int64_t{1} << 62},
                                                   {63, MAX},
                                                   {1000, MAX}};
    for (auto [count, multiplier] : shakes)
        EXPECT_EQ(UserDeck::CalcShakeMultiplier(count), multiplier) << count;
}

class UserDeckTest : public game_testing::ScoringTest {
protected:
    // The house rule is static and outlives a fixture, so it is put back both before and after a
    // test. A fatal failure inside BuildDecks keeps the test body from running.
    void SetUp() override {
        BuildDecks();
        PlayManager::isOpenShakeCard.setValue(false);
    }
    void TearDown() override { PlayManager::isOpenShakeCard.setValue(false); }

    // The worked example's winner: 3 brights and 16 junk points, 10 in all.
    void GiveTenPoints(UserDeck* deck) {
        // Three brights make 3 points and 16 junk cards make 7, one point at the tenth card and
        // one more for each after it. The ASSERT below leaves just this helper when it fails; the
        // calling test carries on.
        Give(deck, {100, 300, 800});
        Give(deck, Junk(16));
        ASSERT_EQ(deck->scoreValue(), 10);
    }
};

TEST_F(UserDeckTest, WorkedExampleOfTheSettlement) {
    GiveTenPoints(player());
    player()->GoGame(false);
    player()->GoGame(false);
    player()->Shake(1);
    Give(enemy(), {1100, 1103, 1104});  // one bright spares the loser the bright penalty
    // The loser's own go adds a further doubling at settlement that bakMultiplier() does not
    // include, which is why that figure is still 2 on the next line.
    enemy()->GoGame(false);
    ASSERT_EQ(enemy()->bakMultiplier(), 2) << "the junk penalty alone";
    int iScore = 0;
    std::int64_t iMultiply = 0;
    UserDeck::CalcScore(player(), enemy(), iScore, iMultiply);
    // 10 points plus one for each of the winner's two goes. The factor 8 is 1 for two goes, times
    // 2 for the shake, 2 for the junk penalty and 2 for the loser's go; 12 * 8 = 96.
    EXPECT_EQ(iScore, 12);
    EXPECT_EQ(iMultiply, 8);
    EXPECT_EQ(UserDeck::CalcScore(player(), enemy()), 96);
    // With one side missing the outputs are overwritten with zero, not left at the 12 and 8 of the
    // previous call.
    UserDeck::CalcScore(player(), nullptr, iScore, iMultiply);
    EXPECT_EQ(iScore, 0);
    EXPECT_EQ(iMultiply, 0);
    EXPECT_EQ(UserDeck::CalcScore(nullptr, enemy()), 0);
}

TEST_F(UserDeckTest, PayoutSaturatesInsteadOfWrapping) {
    Give(player(), {100, 300, 800});
    // Repeating the same month still counts each time. The two factors fit on their own, but 2^40
    // * 2^38 = 2^78 does not, so the limit has to hold in the product as well.
    for (int i = 0; i < 40; ++i) player()->Shake(1);
    for (int i = 0; i < 40; ++i) player()->GoGame(false);
    EXPECT_EQ(player()->scoreMultiplierShake(), std::int64_t{1} << 40);
    EXPECT_EQ(player()->scoreMultiplierGo(), std::int64_t{1} << 38);
    EXPECT_EQ(UserDeck::CalcScore(player(), enemy()), MAX);
}

TEST_F(UserDeckTest, StopNeedsSevenAndMoreThanAtTheLastGo) {
    Give(player(), {100, 300, 800});
    Give(player(), Junk(12));
    ASSERT_EQ(player()->scoreValue(), 6);
    EXPECT_FALSE(player()->CheckGoStop());
    // The offset 12 picks the next junk card not yet in the pile, lifting the score from 6 to 7.
    Give(player(), Junk(1, 12));
    EXPECT_TRUE(player()->isEnoughScore());
    EXPECT_TRUE(player()->CheckGoStop());
    EXPECT_TRUE(player()->isWaitGoStop());
    player()->GoGame(false);
    EXPECT_FALSE(player()->isWaitGoStop());
    EXPECT_FALSE(player()->isEnoughScore()) << "7 again after a go at 7";
    // The go's bonus point brings the total to 8, yet that point alone does not allow a stop;
    // another card has to raise the score past the 7 of the last go.
    EXPECT_EQ(player()->totalScore(), 8);
    Give(player(), Junk(1, 13));
    EXPECT_TRUE(player()->isEnoughScore());
}

TEST_F(UserDeckTest, FirstRoundWaitAnswersWhateverTheScoreAndCountsOnlyWhenStopped) {
    UserHand* hand = MakeHand({100, 102, 103, 104, 201});
    board->SetSeats(hand, player(), nullptr, enemy());
    board->SetRoundNo(1);
    player()->CheckRound(board);
    EXPECT_TRUE(player()->isWaitGoStop());
    EXPECT_TRUE(player()->CheckGoStop()) << "score 0, still waiting";
    EXPECT_EQ(player()->GetCombiInfo("총통"), nullptr) << "not counted before the stop";
    EXPECT_EQ(player()->FindCombiInfo("총통"), nullptr);

    // Going on with true answers the first-round question: it ends the wait without counting as a
    // go. The four cards found earlier are kept, so the later stop can still score them.
    player()->GoGame(true);
    EXPECT_FALSE(player()->isWaitGoStop());
    EXPECT_EQ(player()->goCountValue(), 0);

    player()->StopGame(true);
    CombiInfoPtr round = player()->GetCombiInfo("총통");
    ASSERT_TRUE(round);
    EXPECT_EQ(player()->FindCombiInfo("총통"), round.get()) << "the quick look finds the pile-level result";
    EXPECT_EQ(round->cardIDs(), (std::vector<int>{100, 102, 103, 104}));
    EXPECT_EQ(player()->scoreValue(), 10);
    EXPECT_EQ(UserDeckExtensions::GetDeckCombiDescription(player()), "총통");
}

TEST_F(UserDeckTest, FirstRoundChecksByRoundSeatAndMover) {
    CombiRound* playerRound = player()->calcDeck()->combiRound();
    CombiRound* enemyRound = enemy()->calcDeck()->combiRound();
    ASSERT_TRUE(playerRound && enemyRound);
    UserHand* fourInHand = MakeHand({300, 302, 303, 304});
    UserHand* enemyFour = MakeHand({500, 501, 503, 504});
    CardOpenSpace* stack = MakeSpace({701, 702, 703, 704});
    board->SetOpenSpaces({MakeSpace({801}), stack});

    struct Case {
        int round;
        bool playerFirst;
        UserHand* playerHand;
        bool playerFound;
        bool enemyFound;
    };
    // The enemy seat holds four of month 5 in each row, so its false results in round 1 show that
    // the hand of the seat moving second does not count for the computer.
    const Case cases[] = {
        {2, true, fourInHand, false, false},       // only the first round
        {1, true, fourInHand, true, false},        // the hand, and the floor for the first mover only
        {1, false, fourInHand, true, true},        // the player's hand counts whoever moves first
        {1, true, MakeHand({901}), true, false},   // the floor stack for the player moving first
        {1, false, MakeHand({901}), false, true},  // the floor stack for the computer moving first
    };
    for (const Case& c : cases) {
        board->SetSeats(c.playerHand, player(), enemyFour, enemy());
        board->SetRoundNo(c.round);
        board->SetPlayerFirst(c.playerFirst);
        EXPECT_EQ(playerRound->OnStartRound(board) != nullptr, c.playerFound) << c.round << c.playerFirst;
        EXPECT_EQ(enemyRound->OnStartRound(board) != nullptr, c.enemyFound) << c.round << c.playerFirst;
        // Info() follows the latest check: the last row expects null although the row before it
        // found a set, so an old result must not linger.
        EXPECT_EQ(playerRound->Info() != nullptr, c.playerFound);
    }
    EXPECT_EQ(playerRound->OnStartRound(nullptr), nullptr);
}

TEST_F(UserDeckTest, ChongtongInHandIsTheFirstMonthToReachFour) {
    EXPECT_FALSE(CombiRound::GetChongtong(static_cast<const UserHand*>(nullptr)));
    // Months 1 and 2 are both complete in this hand, but 204 is the seventh card and 104 the
    // eighth, so month 2 reaches four first even though month 1 appeared first.
    auto found = CombiRound::GetChongtong(MakeHand({100, 201, 102, 103, 202, 203, 204, 104}));
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 4u);
    EXPECT_EQ(found->front()->number(), 2);
    EXPECT_FALSE(CombiRound::GetChongtong(MakeHand({100, 102, 103, 201})));
}

TEST_F(UserDeckTest, ShakeShowsTheComputersCardsOnlyUnderTheHouseRule) {
    UserHand* playerHand = MakeHand({100, 102, 103});
    UserHand* enemyHand = MakeHand({300, 302, 303, 304, 401});
    board->SetSeats(playerHand, player(), enemyHand, enemy());
    PlayManager::isOpenShakeCard.setValue(true);
    player()->Shake(1);
    for (Card* card : playerHand->cards()) EXPECT_FALSE(card->isOpened());
    enemy()->Shake(3);
    // The hand has four cards of month 3, so the count shows the limit of three, and 401 belongs
    // to another month.
    int opened = 0;
    for (Card* card : enemyHand->cards()) opened += card->isOpened();
    EXPECT_EQ(opened, 3) << "at most three of the month";
    EXPECT_TRUE(enemy()->IsShakedNumber(3));
    EXPECT_FALSE(enemy()->IsShakedNumber(4));
    enemy()->Bomb();
    EXPECT_EQ(enemy()->shakeTotalCount().Value(), 2);
    // A bomb raises the same counter as a shake, hence 2^2 = 4.
    EXPECT_EQ(enemy()->scoreMultiplierShake(), 4) << "one shake and one bomb";

    PlayManager::isOpenShakeCard.setValue(false);
    UserHand* closed = MakeHand({600, 602, 603});
    board->SetSeats(playerHand, player(), closed, enemy());
    enemy()->Shake(6);
    for (Card* card : closed->cards()) EXPECT_FALSE(card->isOpened());
}

TEST_F(UserDeckTest, InitDeckResetsFiguresGroupsAndScorers) {
    GiveTenPoints(player());
    // Each figure is moved off zero first, so that the checks after InitDeck() prove a reset. The
    // pile also holds 100, 103 and 104, which makes the month 1 count 3 until then.
    player()->GoGame(false);
    player()->Shake(2);
    player()->Bomb();
    player()->shitCount().setValue(2);
    player()->InitDeck();
    EXPECT_EQ(player()->scoreValue(), 0);
    EXPECT_EQ(player()->goCountValue(), 0);
    EXPECT_EQ(player()->shakeTotalCount().Value(), 0);
    EXPECT_EQ(player()->shitCountValue(), 0);
    EXPECT_FALSE(player()->IsShakedNumber(2));
    EXPECT_TRUE(player()->GetCombiInfos().empty());
    for (CardGroup* group : player()->groups()) EXPECT_TRUE(group->isEmpty());
    EXPECT_EQ(player()->GetCardNoCount(1), 0);
}

TEST_F(UserDeckTest, CardLookupsAndJunkDebt) {
    Give(player(), {100, 201, 1105, 103});
    EXPECT_EQ(player()->GetCardNoCount(1), 2);
    EXPECT_TRUE(player()->IsCardIDContains(201));
    EXPECT_FALSE(player()->IsCardIDContains(202));
    // A debt of 2 is met by the single card 1105, although the one-point 103 lies in the pile too.
    std::vector<Card*> debt = player()->GetPeeCards(2);
    ASSERT_EQ(debt.size(), 1u);
    EXPECT_EQ(debt[0]->ID(), 1105);
    EXPECT_EQ(player()->GetGroup(Card::TYPE::PEE_DOUBLE), player()->GetGroup(Card::TYPE::PEE_A));
    // A combination maps to a group when one group gathers its cards; 삼광 has none and gives null.
    EXPECT_EQ(player()->GetGroupOfCombi(table->Get("멍").get()), player()->GetGroup(Card::TYPE::MUNG));
    EXPECT_EQ(player()->GetGroupOfCombi(table->Get("삼광").get()), nullptr);
}

TEST_F(UserDeckTest, ReceivedCardLandsInTheGroupOfItsKindAndIsAnnounced) {
    std::vector<UserDeck*> received;
    // The event is static and the listener refers to a local of this test; the fixture's
    // destructor removes it, so it cannot reach into a later test.
    UserDeck::onRecvCard.Add([&received](UserDeck* deck) { received.push_back(deck); });
    Card* card = MakeCard(1001);
    engine::RoutineHandle running = player()->StartCoroutine(player()->CoRecvCard(card, 0.1f));
    // The card arrives through a coroutine, so frames have to pass before the group, the event and
    // the score can be checked.
    Frames(20);
    EXPECT_TRUE(player()->GetGroup(Card::TYPE::MUNG)->cards() == std::vector<Card*>{card});
    EXPECT_EQ(received, std::vector<UserDeck*>{player()});
    EXPECT_EQ(player()->GetCombiInfo("멍")->cardIDs(), std::vector<int>{1001});
    EXPECT_EQ(player()->FindCombiInfo("멍"), player()->GetCombiInfo("멍").get());
}

TEST_F(UserDeckTest, PenaltyAndExtraDescriptions) {
    GiveTenPoints(player());
    // One junk card and no bright against 3 brights and 16 junk brings both penalties. The third,
    // for the loser's go, is listed just when the flag is true.
    Give(enemy(), {1103});
    enemy()->GoGame(false);
    EXPECT_EQ(UserDeckExtensions::GetBakDescription(enemy(), false), "광박(2배), 피박(2배)");
    EXPECT_EQ(UserDeckExtensions::GetBakDescription(enemy(), true), "광박(2배), 피박(2배), 고박(2배)");
    EXPECT_EQ(UserDeckExtensions::GetBakDescription(player(), true), "");
    EXPECT_EQ(UserDeckExtensions::GetExtraCombiDescription(enemy()), "1고(1점)");
    EXPECT_EQ(UserDeckExtensions::GetBakDescription(nullptr, true), "");
}

}  // namespace
