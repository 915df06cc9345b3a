// Fixed deals played through the game's scene: the player's first turn and what it captures.
#include <algorithm>
#include <initializer_list>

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
    // The deal goes five to the player, five to the computer, then five and five again. Index 14
    // is therefore the player's tenth card, 20 to 27 are the floor and 28 is the first flip. An ID
    // is the month times 100 plus a number within the month: 1200 belongs to month 12.
    std::vector<int> ids = {100, 102, 201, 202, 401, 403, 404, 503, 504, 603,
                            402, 501, 502, 601, x,   604, 701, 702, 803, 804};
    ids.insert(ids.end(), floor.begin(), floor.end());
    ids.insert(ids.end(), flips.begin(), flips.end());
    return ids;
}
// Eight different months without the twelfth, so a thrown 1200 finds no partner. Tests overwrite
// single entries to put one there.
const std::vector<int> FLOOR = {103, 203, 300, 703, 800, 901, 1001, 1100};

class FixedDealTest : public HandTest {
protected:
    // Deals `ids`, lets the player throw `thrown` first, and runs until the computer's turn begins.
    void PlayFirstTurn(const std::vector<int>& ids, int thrown) {
        ASSERT_NE(board, nullptr);
        board->SetNextDeal(Deal(ids));
        // Picks by ID for as long as that card is in the hand it is asked about. For the other
        // hand, or once the card is gone, the bot's usual choice takes over.
        manager->choose = [thrown](Moonfield::UserHand* hand) -> Card* {
            for (Card* card : hand->cards())
                if (card->ID() == thrown) return card;
            return BotPlayManager::FirstGettable(hand);
        };
        board->StartPlay(false, 0);
        // Stops as soon as the computer's turn begins, when the captures of the player's first
        // turn are settled.
        ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() == STATUS::ENEMY_TURN; }));
    }
    bool PlayerHas(int id) const { return board->playerDeck()->IsCardIDContains(id); }
    // Null when no floor space shows the month, for example after all its cards were captured.
    CardOpenSpace* FloorSpaceOf(int month) const { return board->GetSpace(month, false); }
};

TEST_F(FixedDealTest, KissCapturesBothCards) {
    // Month 12 is not on the floor, so 1200 opens a space of its own and the flip 1201 lands on
    // it. The pair is captured and the space is gone.
    PlayFirstTurn(Sequence(1200, FLOOR, {1201}), 1200);
    EXPECT_TRUE(PlayerHas(1200));
    EXPECT_TRUE(PlayerHas(1201));
    EXPECT_EQ(FloorSpaceOf(12), nullptr);
}

TEST_F(FixedDealTest, PpeokCapturesNothingAndMarksTheMoversSpace) {
    std::vector<int> floor = FLOOR;
    // With 1202 already down, the throw makes two and the flip 1201 makes three of the month.
    // Three do not pair off, so all of them stay on the floor.
    floor[7] = 1202;
    PlayFirstTurn(Sequence(1200, floor, {1201}), 1200);
    CardOpenSpace* space = FloorSpaceOf(12);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->cardNoCount(), 3);
    // The mark remembers who made it, which later decides how much junk taking the space steals.
    EXPECT_TRUE(space->IsSelfShit(board->playerDeck()));
    EXPECT_FALSE(PlayerHas(1200));
    EXPECT_EQ(board->playerDeck()->shitCountValue(), 1);
    EXPECT_EQ(firstShits, 1);
}

TEST_F(FixedDealTest, DoubleCapturesAllFour) {
    std::vector<int> floor = FLOOR;
    // Two of the month lie on the floor; the throw and the flip complete it, and all four are
    // captured together.
    floor[6] = 1202;
    floor[7] = 1205;
    PlayFirstTurn(Sequence(1200, floor, {1201}), 1200);
    for (int id : {1200, 1201, 1202, 1205}) EXPECT_TRUE(PlayerHas(id)) << id;
    EXPECT_EQ(FloorSpaceOf(12), nullptr);
}

TEST_F(FixedDealTest, ChoiceOfTwoAsksThePlayer) {
    std::vector<int> floor = FLOOR;
    // The floor has 1202 and 1201, and the flip is of another month. The thrown card can take just
    // one of the two, which makes the question necessary.
    floor[6] = 1202;
    floor[7] = 1201;
    PlayFirstTurn(Sequence(1200, floor, {104}), 1200);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(PlayerHas(1200));
    // Holds when exactly one of the two was captured, whichever the fixture picked.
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
    // Both candidates are junk and differ only in worth, so the turn takes 1105 by itself and
    // leaves 1103.
    floor[6] = 1103;
    floor[7] = 1105;
    PlayFirstTurn(Sequence(1104, floor, {104}), 1104);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(PlayerHas(1104));
    EXPECT_TRUE(PlayerHas(1105));
    EXPECT_FALSE(PlayerHas(1103));
}

TEST_F(FixedDealTest, DoubleUseCardAsksTheType) {
    // 902 captures the 901 of FLOOR, and the player is asked what type it counts as. With the
    // fixture's preset answer the captured card is found as 905.
    PlayFirstTurn(Sequence(902, FLOOR, {104}), 902);
    EXPECT_EQ(typeAsked, 1);
    EXPECT_EQ(board->playerDeck()->GetCardNoCount(9), 2);
    EXPECT_TRUE(PlayerHas(905));
}

TEST_F(FixedDealTest, TheDoubleUseCardTakenAsJunkIsStillOneCardOfItsOwn) {
    // The answer to the type question is preset, so it has to be in place before the throw.
    doubleUseType = Card::TYPE::PEE_A;
    PlayFirstTurn(Sequence(902, FLOOR, {104}), 902);
    EXPECT_EQ(typeAsked, 1);
    // It now reads the ID of its month's junk card, which is still in play.
    EXPECT_TRUE(PlayerHas(903));
    // Two cards may show 903 from here on, so a count by ID alone would take one for a duplicate.
    EXPECT_TRUE(EachCardOnce(true));
}

TEST_F(FixedDealTest, ChainOfBonusFlipsLandsOnTheThrownSpace) {
    // A flipped bonus card makes the turn flip again. Two bonus cards in a row lead to 104, which
    // pairs with the 103 on the floor, while 1200 stays alone.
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
    // The bonus takes the place of 103, so the opening floor has no card of month 1. The first
    // replacement is another bonus, 1504, which is also handed over, and 104 then fills the space.
    floor[0] = 1503;
    // The run ends with the dealing, so no particular tenth card is needed and 0 is passed for it.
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
    // 300, 302 and 303 are dealt apart from each other and still end on one space. They came from
    // the deal and not from a throw, so neither player is the maker of this ppeok.
    board->SetNextDeal(Deal(Sequence(0, {300, 703, 302, 901, 303, 103, 1001, 1100}, {})));
    board->StartPlay(false, 0);
    ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() != STATUS::DISTRIBUTE; }));
    CardOpenSpace* space = FloorSpaceOf(3);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->cardNoCount(), 3);
    EXPECT_TRUE(space->isShit());
    EXPECT_FALSE(space->IsSelfShit(board->playerDeck()));
}

// Deals, then lets the test arrange the board before the player's first throw.
class ArrangedTurnTest : public HandTest {
protected:
    void DealAndWait(const std::vector<int>& ids) {
        ASSERT_NE(board, nullptr);
        // Choosing no card holds the game at the player's turn, which gives the test time to
        // arrange the board.
        manager->choose = [](Moonfield::UserHand*) -> Card* { return nullptr; };
        board->SetNextDeal(Deal(ids));
        board->StartPlay(false, 0);
        ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() == STATUS::PLAYER_TURN; }));
        // Two more frames let the start of the turn settle before the board is changed.
        Frames(2);
    }
    Card* InHand(int id) const {
        for (Card* card : board->playerHand()->cards())
            if (card->ID() == id) return card;
        return nullptr;
    }
    void ThrowAndFinishTurn(int id) {
        Card* card = InHand(id);
        // A fatal failure here returns from this helper alone; the calling test carries on.
        ASSERT_NE(card, nullptr) << id;
        board->ThrowCard(card);
        // Waits for any status but the player's turn, since a throw can also end the hand.
        ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() != STATUS::PLAYER_TURN; }));
    }
    // Empties every floor space but the one showing `month`.
    void KeepOnlyFloorMonth(int month) {
        // An empty space has no card to compare and is skipped.
        for (CardOpenSpace* space : board->openSpaces())
            if (space->card() && space->card()->number() != month) space->ClearCards(true);
    }
    // Places new cards straight into the computer's pile without a capture, so there is something
    // to steal. The IDs passed in must not occur in the deal, or the same card would be in play
    // twice.
    std::vector<Card*> GiveEnemyJunk(std::initializer_list<int> ids) {
        std::vector<Card*> given;
        for (int id : ids) {
            Card* card = MakeCard(id);
            board->enemyDeck()->GetGroup(Card::TYPE::PEE_A)->SetCard(card);
            given.push_back(card);
        }
        return given;
    }
    // Counts cards and not their worth, so junk that is worth more still counts as one.
    int EnemyJunk() const {
        return static_cast<int>(board->enemyDeck()->GetGroup(Card::TYPE::PEE_A)->cards().size());
    }
};

// Player: 100 102 201 202 401 402 501 502 601 1200; floor 103 203 300 703 800 901 1202 1100; flip 104.
const std::vector<int> TAKE_BACK = {100, 102, 201, 202, 401,  403, 404,  503,  504, 603,
                                    402, 501, 502, 601, 1200, 604, 701,  702,  803, 804,
                                    103, 203, 300, 703, 800,  901, 1202, 1100, 104};

TEST_F(ArrangedTurnTest, TakingAPpeokSpaceStealsItsMarksPlusOneForItsMaker) {
    struct Case {
        bool ownPpeok;
        int stolen;
    };
    // Taking back an own ppeok steals one for the mark and one more for being its maker, so 1 of 3
    // junk cards is left. Taking the computer's steals one and leaves 2.
    for (const Case& c : {Case{true, 2}, Case{false, 1}}) {
        DealAndWait(TAKE_BACK);
        CardOpenSpace* space = board->GetSpace(12, false);
        ASSERT_NE(space, nullptr);
        // The mark is set by hand on a space holding only 1202. The thrown 1200 pairs with that
        // card and takes the space, so no real ppeok has to be played first.
        space->SetShit(c.ownPpeok ? board->playerDeck() : board->enemyDeck());
        GiveEnemyJunk({1003, 1004, 1103});
        ThrowAndFinishTurn(1200);
        EXPECT_EQ(EnemyJunk(), 3 - c.stolen) << c.ownPpeok;
        EXPECT_EQ(board->GetSpace(12, false), nullptr);
        // The next case deals again on the same board, so the finished one is cleared away first.
        PlayBoard::ClearPlayBoard();
    }
}

TEST_F(ArrangedTurnTest, TakingBackOnesOwnPpeokOverTwoRealTurnsStealsTwoJunk) {
    std::vector<int> ids = TAKE_BACK;
    ids[13] = 1205;  // the player's 601 becomes the month's fourth card
    ids[28] = 1201;  // the first flip makes the ppeok
    // The draws of the next two turns are 104 and 204. Neither is of month 12, so the ppeok is
    // left for the player's second throw.
    ids.push_back(104);
    ids.push_back(204);
    DealAndWait(ids);
    // The computer captures as it can; the player throws 1200, then 1205 on its next turn.
    manager->choose = [this](Moonfield::UserHand* hand) -> Card* {
        // Both seats ask the same callback, so the hand tells whose turn it is.
        if (hand != board->playerHand()) return BotPlayManager::FirstGettable(hand);
        Card* second = InHand(1205);
        // 1200 while it is held, then 1205. Once both are gone this is null and the seat makes no
        // throw.
        return InHand(1200) ? InHand(1200) : second;
    };
    ThrowAndFinishTurn(1200);
    CardOpenSpace* space = board->GetSpace(12, false);
    ASSERT_NE(space, nullptr);
    ASSERT_EQ(space->cardNoCount(), 3);
    ASSERT_TRUE(space->IsSelfShit(board->playerDeck()));
    ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() == STATUS::PLAYER_TURN; }));
    // Counted after the computer's turn, because its own captures change the number. The steal is
    // then checked as a difference.
    const int junkBefore = EnemyJunk();
    ASSERT_GE(junkBefore, 2) << "the computer's own turn left it junk to steal";
    ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() != STATUS::PLAYER_TURN; }));
    for (int id : {1200, 1201, 1202, 1205}) EXPECT_TRUE(board->playerDeck()->IsCardIDContains(id)) << id;
    EXPECT_EQ(board->GetSpace(12, false), nullptr);
    EXPECT_EQ(EnemyJunk(), junkBefore - 2);
    // No junk was added by hand in this test, so the whole deck can be checked: stealing moved
    // cards without losing or copying one.
    EXPECT_TRUE(EachCardOnce(false));
}

TEST_F(ArrangedTurnTest, BombThrowsTheMonthAndLeavesPlaceholders) {
    std::vector<int> ids = TAKE_BACK;
    ids[12] = 1201;  // the player's 502 and 601 become 1201 and 1202
    ids[13] = 1205;
    ids[26] = 1202;
    DealAndWait(ids);
    Card* card = InHand(1200);
    ASSERT_NE(card, nullptr);
    // The hand holds 1200, 1201 and 1205 while 1202 lies on the floor. Three in hand with the
    // fourth on the floor is what makes a bomb.
    ASSERT_EQ(card->guideState(), Card::GUIDE_STATE::BOMB);
    // A single junk card, exactly what one bomb steals, so the pile ends at 0.
    GiveEnemyJunk({1003});
    ThrowAndFinishTurn(1200);
    for (int id : {1200, 1201, 1202, 1205}) EXPECT_TRUE(board->playerDeck()->IsCardIDContains(id)) << id;
    int placeholders = 0;
    for (Card* held : board->playerHand()->cards())
        placeholders += held->number() == Moonfield::Defines::Card::Number::BOMB;
    // Three cards left the hand in one throw. Two placeholders bring it from 7 to 9, the size it
    // would have after an ordinary throw.
    EXPECT_EQ(placeholders, 2);
    EXPECT_EQ(board->playerDeck()->bombCount(), 1);
    EXPECT_EQ(EnemyJunk(), 0);
}

TEST_F(ArrangedTurnTest, CapturingTheLastFloorCardsIsACleanBoard) {
    std::vector<int> ids = TAKE_BACK;
    ids[27] = 1205;  // floor 1202 and 1205 stack; the flip 1201 makes a double
    ids[28] = 1201;
    DealAndWait(ids);
    // The six other months are removed, so taking the four cards of month 12 leaves the floor
    // empty.
    KeepOnlyFloorMonth(12);
    ThrowAndFinishTurn(1200);
    EXPECT_TRUE(board->isCleanBoard());
    EXPECT_EQ(cleanBoards, 1);
}

TEST_F(ArrangedTurnTest, ThirdPpeokEndsTheHandAndANewHandStartedFromItPlaysCleanly) {
    std::vector<int> ids = TAKE_BACK;
    ids[28] = 1201;
    DealAndWait(ids);
    // Moves the count away from 1, so that finding 1 at the end proves a new hand was set up.
    board->SetRoundNo(2);
    // Two ppeoks are entered as already made; the flip 1201 on 1200 and 1202 makes the third.
    board->playerDeck()->shitCount().setValue(2);
    // The confirmation answers at once and the finished hand readies the next one from inside the turn.
    PlayBoard::onThreeShit.DeleteAll();
    PlayBoard::onThreeShit.Add(Zendra::EventEx::On<std::int64_t, Zendra::EventEx::On<>>(
        [this](std::int64_t, Zendra::EventEx::On<> confirm) {
            ++threeShits;
            confirm();
        }));
    // The new hand starts inside the finish callback, while the old turn is still on the call
    // stack. Anything the old turn did after that would land on the new hand.
    manager->onFinish = [this] { board->StartPlay(false, 0); };
    // The status could read the same before and after, so the hand's number is what tells the two
    // hands apart.
    const int handId = board->handId();
    board->ThrowCard(InHand(1200));
    ASSERT_TRUE(RunUntil([&] { return board->handId() != handId; }));
    EXPECT_EQ(threeShits, 1);
    // Cleared so that the second hand cannot start another one when it finishes.
    manager->onFinish = nullptr;
    ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() == STATUS::PLAYER_TURN; }));
    // No order was set for this deal, so only the counts are checked. Full hands and a full floor
    // show that the old turn took or added nothing.
    EXPECT_EQ(board->playerHand()->cardCount(), 10);
    EXPECT_EQ(board->enemyHand()->cardCount(), 10);
    EXPECT_EQ(FloorCount(), 8);
    EXPECT_EQ(board->roundNo(), 1);
}

TEST_F(ArrangedTurnTest, ThePlayersLastCardAndItsFlipRunSlowedDown) {
    DealAndWait(TAKE_BACK);
    Moonfield::UserHand* hand = board->playerHand();
    for (Card* card : hand->cards()) {
        // All the other cards leave the hand, so 1200 becomes the player's last one.
        if (card->ID() == 1200) continue;
        hand->ThrowCard(card, nullptr);
        engine.DestroyImmediate(card->entity());
    }
    Moonfield::PlaySpeed slow;
    // Short durations keep the test quick, and being above zero they leave frames in which the
    // slowed time can be seen.
    slow.cardMoveDuration = slow.cardMoveFastDuration = slow.cardOpenChecking = 0.05f;
    Moonfield::PlaySpeedControl::setCurrentSpeed(slow);
    board->ThrowCard(InHand(1200));
    float lowest = 1.0f;
    ASSERT_TRUE(RunUntil([&] {
        // The scale is back at 1 once the turn is over, so the lowest value has to be collected
        // while it runs.
        lowest = std::min(lowest, Zendra::TimeManager::playTimeScale.Value());
        return !board->isWaitingTurn();
    }));
    EXPECT_FLOAT_EQ(lowest, Moonfield::Defines::Time::LAST_CARD_SLOW_RATIO);
    EXPECT_FLOAT_EQ(Zendra::TimeManager::playTimeScale.Value(), 1.0f);
}

TEST_F(ArrangedTurnTest, BonusCardThrownWithAnEmptyPileWaitsForNoReplacement) {
    for (const bool lastCard : {false, true}) {
        std::vector<int> ids = TAKE_BACK;
        ids[14] = 1503;
        DealAndWait(ids);
        while (Card* card = board->PopCard()) engine.DestroyImmediate(card->entity());
        Moonfield::UserHand* hand = board->playerHand();
        if (lastCard)
            for (Card* card : hand->cards())
                if (card->ID() != 1503) {
                    hand->ThrowCard(card, nullptr);
                    engine.DestroyImmediate(card->entity());
                }
        // One card leaves and none replaces it: 10 becomes 9 in the first case, and 1 becomes 0 in
        // the second.
        const int held = hand->cardCount() - 1;
        // The counter runs on through both cases, so it is compared with its value just before the
        // throw.
        const int processed = manager->processed;
        board->ThrowCard(InHand(1503));
        // A fixed number of frames, because in the first case the status does not change and there
        // is nothing to wait for.
        Frames(5);
        EXPECT_TRUE(board->playerDeck()->IsCardIDContains(1503));
        EXPECT_EQ(hand->cardCount(), held);
        // With cards left the same seat throws again; with none the turn closes and the computer moves.
        EXPECT_EQ(PlayBoard::currentStatus.value(), lastCard ? STATUS::ENEMY_TURN : STATUS::PLAYER_TURN);
        EXPECT_EQ(manager->processed, processed + 1);
        PlayBoard::ClearPlayBoard();
    }
}

TEST_F(ArrangedTurnTest, ConfirmedDrawReplaysWithTheDrawCounted) {
    // Keeps the confirmation unanswered, so the test can look at the draw and set the next deal
    // first.
    Zendra::EventEx::On<> confirmDraw;
    PlayBoard::onDraw.Add(
        Zendra::EventEx::On<Zendra::EventEx::On<>>([&](Zendra::EventEx::On<> c) { confirmDraw = c; }));
    DealAndWait(TAKE_BACK);
    // With the computer's hand empty and the turn set to the player, NextTurn finds nobody left to
    // move and declares a draw.
    board->enemyHand()->ClearCards();
    PlayBoard::currentStatus.setValue(STATUS::PLAYER_TURN);
    board->NextTurn();
    ASSERT_EQ(PlayBoard::currentStatus.value(), STATUS::DRAW);
    ASSERT_FALSE(confirmDraw.isEmpty());
    // Set before confirming, because the confirmation starts the replay and deals at once.
    board->SetNextDeal(Deal(TAKE_BACK));
    confirmDraw();
    EXPECT_EQ(PlayBoard::nagariCount(), 1);
    // One counted draw doubles the bet.
    EXPECT_EQ(PlayBoard::nagariMultiplier(), 2);
    EXPECT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() == STATUS::PLAYER_TURN; }));
}

}  // namespace
}  // namespace game_testing
