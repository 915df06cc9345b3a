// The end of a hand on the game's scene: four of a month in the first round, stopped or played on, and
// the score a win without a turn hands on.
#include <memory>
#include <optional>

#include "game/board/ResultInfo.h"
#include "game/scoring/Saturating.h"
#include "tests/game/hand/HandFixture.h"

namespace game_testing {
namespace {

using Moonfield::PlayBoard;
using Moonfield::PlayManager;
using Moonfield::UserDeck;
using STATUS = PlayBoard::STATUS;
using Zendra::EventEx::On;

// Five to the player, five to the computer, five and five again, then the eight floor cards.
std::vector<int> Order(std::vector<int> player, std::vector<int> enemy, std::vector<int> floor) {
    std::vector<int> ids(player.begin(), player.begin() + 5);
    ids.insert(ids.end(), enemy.begin(), enemy.begin() + 5);
    ids.insert(ids.end(), player.begin() + 5, player.end());
    ids.insert(ids.end(), enemy.begin() + 5, enemy.end());
    ids.insert(ids.end(), floor.begin(), floor.end());
    return ids;
}

const std::vector<int> PLAYER_FOUR = {100, 102, 103, 104, 201, 202, 401, 402, 501, 502};
const std::vector<int> ENEMY_PLAIN = {403, 404, 503, 504, 603, 604, 701, 702, 803, 804};
const std::vector<int> PLAYER_PLAIN = {201, 202, 204, 1002, 1003, 1103, 1104, 1201, 1202, 1205};
// Four of month 3 on the floor.
const std::vector<int> FLOOR_FOUR = {300, 302, 303, 304, 601, 703, 800, 901};
const std::vector<int> FLOOR = {602, 703, 800, 901, 1001, 1100, 1200, 904};

class EndOfHandTest : public HandTest {
protected:
    // The four-of-a-month question answered inside the call that raised it.
    void AnswerChongtongAtOnce(bool bStop) {
        PlayBoard::onChongtong.DeleteAll();
        PlayBoard::onChongtong.Add(On<std::shared_ptr<const Moonfield::CombiInfo>, bool, On<bool>>(
            [this, bStop](std::shared_ptr<const Moonfield::CombiInfo>, bool bPlayerWin, On<bool> confirm) {
                ++chongtongs;
                playerHeld = bPlayerWin;
                confirm(bStop);
            }));
    }
    void Start(const std::vector<int>& ids) {
        ASSERT_NE(board, nullptr);
        PlayManager::playerMoney().setValue(100000);
        PlayManager::enemyMoney().setValue(100000);
        board->SetNextDeal(Deal(ids));
        board->StartPlay(false, 0);
    }

    bool playerHeld = false;
};

TEST_F(EndOfHandTest, FourInThePlayersHandStoppedAtOnceWinsAndScoresByThePlayersPile) {
    AnswerChongtongAtOnce(true);
    std::optional<Moonfield::ResultInfo> result;
    PlayBoard::onPlayerWin.Add(
        On<const Moonfield::ResultInfo*>([&](const Moonfield::ResultInfo* r) { result = *r; }));
    Start(Order(PLAYER_FOUR, ENEMY_PLAIN, FLOOR));
    ASSERT_TRUE(RunUntil(HandOver, 2000));
    EXPECT_EQ(chongtongs, 1);
    EXPECT_TRUE(playerHeld);
    EXPECT_EQ(PlayBoard::currentStatus.value(), STATUS::WIN);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isPlayerWin());
    EXPECT_GT(result->score(), 0);
    EXPECT_EQ(PlayManager::playerMoney().Value(), 100000 + result->earnMoeny());
    EXPECT_EQ(PlayManager::enemyMoney().Value(), 100000 - result->earnMoeny());
    // No seat has moved: the winner's pile, not an empty current mover, gives the stop score.
    const std::int64_t expected = Moonfield::Saturating::Multiply(
        UserDeck::CalcScore(board->playerDeck(), board->enemyDeck()), PlayBoard::totalBetMultiplier());
    EXPECT_GT(expected, 0);
    EXPECT_EQ(board->CalcStopScore(), expected);
}

TEST_F(EndOfHandTest, FourInThePlayersHandPlayedOnAtOnceStartsTheFirstTurnWithoutAGo) {
    AnswerChongtongAtOnce(false);
    Start(Order(PLAYER_FOUR, ENEMY_PLAIN, FLOOR));
    ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() == STATUS::ENEMY_TURN; }, 2000));
    EXPECT_EQ(chongtongs, 1);
    EXPECT_EQ(board->playerDeck()->goCountValue(), 0);
    EXPECT_FALSE(board->playerDeck()->isWaitGoStop());
    // Nothing of the floor went with the four: the player holds only what its first turn took.
    EXPECT_FALSE(board->playerDeck()->IsCardIDContains(602) && board->playerDeck()->IsCardIDContains(703));
}

TEST_F(EndOfHandTest, FourOnTheFloorPlayedOnGoesToThePlayersPileAndLeavesNoMark) {
    AnswerChongtongAtOnce(false);
    Start(Order(PLAYER_PLAIN, ENEMY_PLAIN, FLOOR_FOUR));
    ASSERT_TRUE(RunUntil([] { return PlayBoard::currentStatus.value() == STATUS::ENEMY_TURN; }, 2000));
    EXPECT_EQ(chongtongs, 1);
    EXPECT_TRUE(playerHeld);
    for (int id : {300, 302, 303, 304}) EXPECT_TRUE(board->playerDeck()->IsCardIDContains(id)) << id;
    for (Moonfield::CardOpenSpace* space : board->openSpaces())
        if (space->isEmpty()) EXPECT_FALSE(space->isShit());
    EXPECT_EQ(board->playerDeck()->goCountValue(), 0);
}

TEST_F(EndOfHandTest, FourOnTheFloorForTheComputerIsItsWinWhicheverTheAnswer) {
    for (bool bStop : {true, false}) {
        chongtongs = 0;
        AnswerChongtongAtOnce(bStop);
        board->SetPlayerFirst(false);
        Start(Order(ENEMY_PLAIN, PLAYER_PLAIN, FLOOR_FOUR));
        ASSERT_TRUE(RunUntil(HandOver, 2000)) << bStop;
        EXPECT_EQ(chongtongs, 1);
        EXPECT_FALSE(playerHeld);
        EXPECT_EQ(PlayBoard::currentStatus.value(), STATUS::LOSE) << bStop;
        EXPECT_LT(PlayManager::playerMoney().Value(), 100000);
        EXPECT_EQ(board->CalcStopScore(), Moonfield::Saturating::Multiply(
                                              UserDeck::CalcScore(board->enemyDeck(), board->playerDeck()),
                                              PlayBoard::totalBetMultiplier()));
    }
}

}  // namespace
}  // namespace game_testing
