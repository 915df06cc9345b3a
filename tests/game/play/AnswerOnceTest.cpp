// A go/stop question and a stop are taken once: an answer given again, or the other answer after the
// first, changes nothing, and a hand is settled once however often its stop arrives.
#include <functional>

#include "tests/game/hand/HandFixture.h"

namespace game_testing {
namespace {

using Moonfield::PlayBoard;
using Moonfield::PlayManager;
using Moonfield::UserDeck;
using STATUS = PlayBoard::STATUS;
using Zendra::EventEx::On;

class AnswerOnceTest : public HandTest {
protected:
    AnswerOnceTest() {
        PlayBoard::onGo.Add(On<int>([this](int) { ++gos; }));
        PlayBoard::onStop.Add(On<>([this] { ++yells; }));
        PlayBoard::onPlayerWin.Add(
            On<const Moonfield::ResultInfo*>([this](const Moonfield::ResultInfo*) { ++results; }));
        PlayBoard::onPlayerLose.Add(
            On<const Moonfield::ResultInfo*>([this](const Moonfield::ResultInfo*) { ++results; }));
    }

    // Plays seeded hands until the player is asked to go or stop; `answer` then answers in the next frame.
    // The hand is then played to its end. False when no seed led to the question.
    bool PlayToTheQuestion(std::function<void(On<>, On<>)> answer) {
        PlayBoard::onChoiceGoStop.DeleteAll();
        PlayBoard::onChoiceGoStop.Add(
            On<UserDeck*, UserDeck*, On<>, On<>>([this, answer](UserDeck*, UserDeck*, On<> go, On<> stop) {
                if (++questions > 1) {
                    answers->Later([stop] { stop(); });
                    return;
                }
                answers->Later([answer, go, stop] { answer(go, stop); });
            }));
        for (int seed = 1; seed <= 40 && questions == 0; ++seed) {
            engine::Random::InitState(seed);
            gos = yells = results = 0;
            PlayManager::playerMoney().setValue(100000);
            PlayManager::enemyMoney().setValue(100000);
            board->StartPlay(false, 0);
            if (!RunUntil(HandOver)) return false;
        }
        return questions > 0;
    }

    int questions = 0, gos = 0, yells = 0, results = 0;
};

TEST_F(AnswerOnceTest, AStopGivenTwiceAndAGoAfterItYellOnceAndSettleOnce) {
    ASSERT_TRUE(PlayToTheQuestion([](On<> go, On<> stop) {
        stop();
        stop();
        go();
    }));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(yells, 1);
    EXPECT_EQ(gos, 0);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(manager->stops, 1);
    EXPECT_EQ(PlayBoard::currentStatus.value(), STATUS::WIN);
}

TEST_F(AnswerOnceTest, AGoGivenTwiceCountsOneGoAndTheStopAfterItIsDropped) {
    ASSERT_TRUE(PlayToTheQuestion([this](On<> go, On<> stop) {
        go();
        go();
        stop();
        EXPECT_EQ(board->playerDeck()->goCountValue(), 1);
    }));
    EXPECT_EQ(gos, 1);
    // Only the stop of a later question, if the hand came to one, was yelled.
    EXPECT_EQ(yells, questions > 1 ? 1 : 0);
    EXPECT_LE(results, 1);
}

// The stop request itself, as a peer or a late answer might repeat it: the second finds the hand settled.
TEST_F(AnswerOnceTest, ARepeatedStopRequestSettlesTheHandOnce) {
    engine::Random::InitState(3);
    PlayManager::playerMoney().setValue(100000);
    PlayManager::enemyMoney().setValue(100000);
    board->StartPlay(false, 0);
    ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() == STATUS::PLAYER_TURN; }));
    const int playedBefore = PlayManager::playRecord().totalPlayCount();
    PlayManager::ReqStopPlay(false);
    const std::int64_t playerAfter = PlayManager::playerMoney().Value();
    const std::int64_t enemyAfter = PlayManager::enemyMoney().Value();
    PlayManager::ReqStopPlay(false);
    PlayManager::ReqThreeShit();
    EXPECT_EQ(results, 1);
    EXPECT_EQ(PlayManager::playRecord().totalPlayCount(), playedBefore + 1);
    EXPECT_EQ(PlayManager::playerMoney().Value(), playerAfter);
    EXPECT_EQ(PlayManager::enemyMoney().Value(), enemyAfter);
    EXPECT_EQ(PlayBoard::currentStatus.value(), STATUS::WIN);
    EXPECT_TRUE(log.Contains("a stop is not taken", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace game_testing
