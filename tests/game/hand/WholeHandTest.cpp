// Many seeded hands played to their end by the bot: what must hold in every frame of every hand.
#include <set>
#include <vector>

#include "engine/math/Random.h"
#include "tests/game/hand/HandFixture.h"

namespace game_testing {
namespace {

using Moonfield::Card;
using Moonfield::PlayBoard;
using STATUS = PlayBoard::STATUS;

bool Allowed(STATUS from, STATUS to) {
    switch (to) {
        case STATUS::DISTRIBUTE:
        case STATUS::NONE:
            return true;
        case STATUS::START_ROUND:
            return from == STATUS::DISTRIBUTE || from == STATUS::PLAYER_TURN || from == STATUS::ENEMY_TURN;
        case STATUS::PLAYER_TURN:
            return from == STATUS::START_ROUND || from == STATUS::ENEMY_TURN;
        case STATUS::ENEMY_TURN:
            return from == STATUS::START_ROUND || from == STATUS::PLAYER_TURN;
        case STATUS::WIN:
        case STATUS::LOSE:
            return from == STATUS::START_ROUND || from == STATUS::PLAYER_TURN || from == STATUS::ENEMY_TURN;
        case STATUS::DRAW:
            return from == STATUS::PLAYER_TURN || from == STATUS::ENEMY_TURN;
    }
    return false;
}

class WholeHandTest : public HandTest, public ::testing::WithParamInterface<float> {};

TEST_P(WholeHandTest, SeededHandsKeepEveryCardOnceAndEnd) {
    Moonfield::PlaySpeed speed;
    speed.cardMoveFastDuration = speed.cardMoveDuration = speed.cardMoveSlowDuration = GetParam();
    speed.cardOpenChecking = speed.cardLandChecking = speed.cardEffectDuration = speed.turnEndDelay =
        GetParam();
    Moonfield::PlaySpeedControl::setCurrentSpeed(speed);
    STATUS last = PlayBoard::currentStatus.value();
    int badTransitions = 0;
    ObserveStatus([&](STATUS s) {
        if (!Allowed(last, s)) ++badTransitions;
        last = s;
    });
    for (int seed = 1; seed <= 6; ++seed) {
        engine::Random::InitState(seed);
        board->StartPlay(false, 0);
        int frames = 0;
        while (!HandOver() && frames < 20000) {
            Frames(1);
            ++frames;
            ASSERT_TRUE(EachCardOnce(false)) << "seed " << seed;
            ASSERT_LE(board->liveTurnWaits(), 1) << "seed " << seed << " frame " << frames;
            ASSERT_LE(board->liveCardPlays(), 1) << "seed " << seed << " frame " << frames;
            for (Moonfield::CardOpenSpace* space : board->openSpaces())
                for (Card* card : space->cards())
                    ASSERT_NE(card->number(), Moonfield::Defines::Card::Number::BOMB);
        }
        // Between frames a card may be in flight; once the hand is over every card has landed.
        EXPECT_TRUE(EachCardOnce(true)) << "seed " << seed;
        EXPECT_TRUE(HandOver()) << "seed " << seed << " still "
                                << static_cast<int>(PlayBoard::currentStatus.value());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(badTransitions, 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WholeHandTest, ::testing::Values(0.0f, 0.02f));

// The next hand deals the same card objects again, each as a new card: nothing held from the last hand
// (a captured pile's list, a result's cards, a screen's handle) reaches into the new one.
TEST_F(HandTest, ANewHandDealsTheLastHandsCardsAgainAsNewOnes) {
    ASSERT_NE(board, nullptr);
    std::set<Card*> objects;
    std::vector<engine::Ref<Card>> held;
    for (int hand = 1; hand <= 3; ++hand) {
        engine::Random::InitState(hand);
        board->StartPlay(false, 0);
        Frames(1);
        for (const engine::Ref<Card>& old : held) EXPECT_FALSE(old) << "hand " << hand;
        ASSERT_TRUE(RunUntil(HandOver)) << "hand " << hand;
        EXPECT_TRUE(EachCardOnce(true)) << "hand " << hand;
        held.clear();
        std::set<Card*> now;
        for (Card* card : AllCards())
            if (card->number() != Moonfield::Defines::Card::Number::BOMB) {
                now.insert(card);
                held.emplace_back(card);
            }
        if (hand == 1)
            objects = now;
        else
            EXPECT_EQ(now, objects) << "hand " << hand;
    }
}

}  // namespace
}  // namespace game_testing
