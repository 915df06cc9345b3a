// Fixed deals played through the game's scene: the player's first turn and what it captures.
#include <algorithm>

#include "tests/game/hand/HandFixture.h"

namespace game_testing {
namespace {

using Moonfield::Card;
using Moonfield::CardOpenSpace;
using Moonfield::PlayBoard;
using STATUS = PlayBoard::STATUS;

// The player moves first. Hands and floor hold no two of a month on the floor and no four in a hand;
// `x` is the player's tenth card (thrown first), `floor` the eight floor cards, `flips` the next cards.
std::vector<int> Sequence(int x, std::vector<int> floor, std::vector<int> flips) {
    std::vector<int> ids = {100, 102, 201, 202, 401, 403, 404, 503, 504, 603,
                            402, 501, 502, 601, x,   604, 701, 702, 803, 804};
    ids.insert(ids.end(), floor.begin(), floor.end());
    ids.insert(ids.end(), flips.begin(), flips.end());
    return ids;
}
const std::vector<int> FLOOR = {103, 203, 300, 703, 800, 901, 1001, 1100};

class FixedDealTest : public HandTest {
protected:
    // Deals `ids`, lets the player throw `thrown` first, and runs until the computer's turn begins.
    void PlayFirstTurn(const std::vector<int>& ids, int thrown) {
        ASSERT_NE(board, nullptr);
        board->SetNextDeal(Deal(ids));
        manager->choose = [thrown](Moonfield::UserHand* hand) -> Card* {
            for (Card* card : hand->cards())
                if (card->ID() == thrown) return card;
            return BotPlayManager::FirstGettable(hand);
        };
        board->StartPlay(false, 0);
        ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() == STATUS::ENEMY_TURN; }));
    }
    bool PlayerHas(int id) const { return board->playerDeck()->IsCardIDContains(id); }
    CardOpenSpace* FloorSpaceOf(int month) const { return board->GetSpace(month, false); }
};

TEST_F(FixedDealTest, KissCapturesBothCards) {
    PlayFirstTurn(Sequence(1200, FLOOR, {1201}), 1200);
    EXPECT_TRUE(PlayerHas(1200));
    EXPECT_TRUE(PlayerHas(1201));
    EXPECT_EQ(FloorSpaceOf(12), nullptr);
}

TEST_F(FixedDealTest, PpeokCapturesNothingAndMarksTheMoversSpace) {
    std::vector<int> floor = FLOOR;
    floor[7] = 1202;
    PlayFirstTurn(Sequence(1200, floor, {1201}), 1200);
    CardOpenSpace* space = FloorSpaceOf(12);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->cardNoCount(), 3);
    EXPECT_TRUE(space->IsSelfShit(board->playerDeck()));
    EXPECT_FALSE(PlayerHas(1200));
    EXPECT_EQ(board->playerDeck()->shitCountValue(), 1);
    EXPECT_EQ(firstShits, 1);
}

TEST_F(FixedDealTest, DoubleCapturesAllFour) {
    std::vector<int> floor = FLOOR;
    floor[6] = 1202;
    floor[7] = 1205;
    PlayFirstTurn(Sequence(1200, floor, {1201}), 1200);
    for (int id : {1200, 1201, 1202, 1205}) EXPECT_TRUE(PlayerHas(id)) << id;
    EXPECT_EQ(FloorSpaceOf(12), nullptr);
}

TEST_F(FixedDealTest, ChoiceOfTwoAsksThePlayer) {
    std::vector<int> floor = FLOOR;
    floor[6] = 1202;
    floor[7] = 1201;
    PlayFirstTurn(Sequence(1200, floor, {104}), 1200);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(PlayerHas(1200));
    EXPECT_NE(PlayerHas(1201), PlayerHas(1202));
    CardOpenSpace* space = FloorSpaceOf(12);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->cards().size(), 1u);
    // The flip of another month captured its own pair.
    EXPECT_TRUE(PlayerHas(103));
    EXPECT_TRUE(PlayerHas(104));
}

TEST_F(FixedDealTest, TwoJunkCandidatesTakeTheRicherWithoutAsking) {
    std::vector<int> floor = FLOOR;
    floor[6] = 1103;
    floor[7] = 1105;
    PlayFirstTurn(Sequence(1104, floor, {104}), 1104);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(PlayerHas(1104));
    EXPECT_TRUE(PlayerHas(1105));
    EXPECT_FALSE(PlayerHas(1103));
}

TEST_F(FixedDealTest, DoubleUseCardAsksTheType) {
    PlayFirstTurn(Sequence(902, FLOOR, {104}), 902);
    EXPECT_EQ(typeAsked, 1);
    EXPECT_EQ(board->playerDeck()->GetCardNoCount(9), 2);
    EXPECT_TRUE(PlayerHas(905));
}

TEST_F(FixedDealTest, ChainOfBonusFlipsLandsOnTheThrownSpace) {
    PlayFirstTurn(Sequence(1200, FLOOR, {1503, 1504, 104}), 1200);
    EXPECT_TRUE(PlayerHas(1503));
    EXPECT_TRUE(PlayerHas(1504));
    // One of a month on its space is not captured; the bonus cards on it are, with its marks.
    CardOpenSpace* space = FloorSpaceOf(12);
    ASSERT_NE(space, nullptr);
    EXPECT_FALSE(space->isShit());
    EXPECT_TRUE(PlayerHas(104));
}

TEST_F(FixedDealTest, BonusOnTheOpeningFloorGoesToTheFirstMoverAndIsReplaced) {
    std::vector<int> floor = FLOOR;
    floor[0] = 1503;
    board->SetNextDeal(Deal(Sequence(0, floor, {1504, 104})));
    board->StartPlay(false, 0);
    ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() != STATUS::DISTRIBUTE; }));
    EXPECT_TRUE(PlayerHas(1503));
    EXPECT_TRUE(PlayerHas(1504));
    ASSERT_NE(FloorSpaceOf(1), nullptr);
    EXPECT_EQ(FloorSpaceOf(1)->card()->ID(), 104);
    EXPECT_EQ(FloorCount(), 8);
}

TEST_F(FixedDealTest, OpeningFloorMergesMonthsIntoAnUnownedPpeok) {
    board->SetNextDeal(Deal(Sequence(0, {300, 703, 302, 901, 303, 103, 1001, 1100}, {})));
    board->StartPlay(false, 0);
    ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() != STATUS::DISTRIBUTE; }));
    CardOpenSpace* space = FloorSpaceOf(3);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->cardNoCount(), 3);
    EXPECT_TRUE(space->isShit());
    EXPECT_FALSE(space->IsSelfShit(board->playerDeck()));
}

}  // namespace
}  // namespace game_testing
