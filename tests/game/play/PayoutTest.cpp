// The rewarded payouts of the play manager: their guards, amounts and continuations; and the
// first-round ppeok payment.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/Entity.h"
#include "game/ai/AIPlayManager.h"
#include "tests/game/play/PlayFixture.h"

namespace game_testing {
namespace {

using Moonfield::PlayBoard;
using Moonfield::PlayManager;
using STATUS = PlayBoard::STATUS;
using Zendra::EventEx::On;

// Selects which of the three static requests the test body makes.
enum class Payout { RestoreLoss, RestoreBankruptcy, WinPrize };

// One finished hand and the payout asked for after it. The two player balances are written one
// after the other, so their difference is what the hand cost: 5000 then 3999 is a loss of 1001.
struct PayoutCase {
    const char* name;
    Payout payout;
    STATUS status;
    std::int64_t moneyBefore, moneyAfterHand, enemyMoney;
    // Expected.
    std::int64_t paid;  // -1: nothing happens at all
    // The balances after the request. Half of 1001 rounds down to 500, which gives the player 3999
    // + 500 = 4499 and leaves the opponent 9000 - 500 = 8500.
    std::int64_t playerAfter, enemyAfter;
};

// GoogleTest finds this by the argument's namespace, so a failing case is reported by its name and
// not by its raw bytes.
void PrintTo(const PayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class PayoutTest : public PlayTest, public testing::WithParamInterface<PayoutCase> {
protected:
    // The PlayTest constructor has already run its reset by now, so the manager is placed on fresh
    // state.
    PayoutTest() { engine::Entity::Create("PlayManager")->AddComponent<Moonfield::AIPlayManager>(); }
};

TEST_P(PayoutTest, PaysOnlyFromTheScreenOfTheHandJustFinished) {
    const PayoutCase& c = GetParam();
    // Loading comes before the money is set, because a first load writes the first run's money
    // over whatever is there.
    LoadLocal();
    PlayManager::userLevel().setValue(1);
    // Two writes in a row on purpose: the second turns the first into the observable's previous
    // value, from which the loss can be told.
    PlayManager::playerMoney().setValue(c.moneyBefore);
    PlayManager::playerMoney().setValue(c.moneyAfterHand);
    PlayManager::enemyMoney().setValue(c.enemyMoney);
    PlayBoard::currentStatus.setValue(c.status);
    std::vector<std::int64_t> events;
    // One recorder hears the three payout events, so a surplus event shows as an extra entry in
    // the list.
    const On<std::int64_t> record([&](std::int64_t amount) { events.push_back(amount); });
    PlayManager::onRvRestoreLoss.Add(record);
    PlayManager::onRvRestoreBankruptcy.Add(record);
    PlayManager::onRvWinPrize.Add(record);
    switch (c.payout) {
        case Payout::RestoreLoss:
            PlayManager::ReqRvRestoreLoss();
            break;
        case Payout::RestoreBankruptcy:
            PlayManager::ReqRvRestoreBankruptcy();
            break;
        case Payout::WinPrize:
            PlayManager::ReqRvWinPrize();
            break;
    }
    // A payout of 0 still raises its event, which is why "nothing happens" needs a value of its
    // own, -1.
    if (c.paid < 0)
        EXPECT_TRUE(events.empty());
    else
        EXPECT_EQ(events, std::vector<std::int64_t>{c.paid});
    EXPECT_EQ(PlayManager::playerMoney().Value(), c.playerAfter);
    EXPECT_EQ(PlayManager::enemyMoney().Value(), c.enemyAfter);
    // The test makes no save call itself, so this holds only if the payout stores the new balance
    // at once.
    if (c.paid >= 0) EXPECT_EQ(Zendra::EncryptPrefs::GetLong("CLOUD_PLAYER_MONEY"), c.playerAfter);
}

// A bankruptcy gives back the whole lost 1200 and leaves the opponent at 9000, while a loss
// restore takes its half from the opponent. The refused cases keep both balances as they were.
INSTANTIATE_TEST_SUITE_P(Payouts, PayoutTest,
                         testing::Values(PayoutCase{"half of a loss of 1001", Payout::RestoreLoss,
                                                    STATUS::LOSE, 5000, 3999, 9000, 500, 4499, 8500},
                                         PayoutCase{"bankrupt after losing 1200", Payout::RestoreBankruptcy,
                                                    STATUS::LOSE, 1200, 0, 9000, 1200, 1200, 9000},
                                         PayoutCase{"a restore while the hand was won", Payout::RestoreLoss,
                                                    STATUS::WIN, 5000, 3999, 9000, -1, 3999, 9000},
                                         PayoutCase{"a bankruptcy restore after a restart",
                                                    Payout::RestoreBankruptcy, STATUS::NONE, 1200, 0, 9000,
                                                    -1, 0, 9000},
                                         PayoutCase{"a win prize without a board", Payout::WinPrize,
                                                    STATUS::WIN, 1000, 1700, 9000, -1, 1700, 9000},
                                         // The last change gave money: nothing is taken back.
                                         PayoutCase{"a loss restore after a gain", Payout::RestoreLoss,
                                                    STATUS::LOSE, 1000, 1700, 9000, 0, 1700, 9000}));

// Nobody listens for the restored bankruptcy here, so the request itself must go on to ready the
// next game, seen as the change to PLAYING.
TEST_F(PlayTest, WithoutAListenerTheRestoredBankruptcyReadiesTheNextGame) {
    engine::Entity::Create("PlayManager")->AddComponent<Moonfield::AIPlayManager>();
    LoadLocal();
    PlayManager::playerMoney().setValue(1200);
    PlayManager::playerMoney().setValue(0);
    PlayBoard::currentStatus.setValue(STATUS::LOSE);
    PlayManager::ReqRvRestoreBankruptcy();
    EXPECT_EQ(PlayManager::playerMoney().Value(), 1200);
    EXPECT_EQ(PlayManager::currentStatus.value(), PlayManager::STATUS::PLAYING);
}

// The fixture has cleared the board and no manager is placed. Both requests must return quietly,
// and the flag on the board class must stay unset.
TEST_F(PlayTest, TheSeeThroughPayoutsNeedABoard) {
    EXPECT_NO_FATAL_FAILURE(PlayManager::ReqRvSeeThroughEnemyCards());
    EXPECT_NO_FATAL_FAILURE(PlayManager::ReqRvSeeThroughDeckCard());
    EXPECT_FALSE(PlayBoard::isSeeThroughEnemyCards.value());
}

}  // namespace
}  // namespace game_testing
