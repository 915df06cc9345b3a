/*
 * Checks the money arithmetic of the play manager, its list of super bet results and the
 * observables that hold both balances. The sums and payments are static calls fed from tables of
 * plain numbers, so they need no engine. The super bet test works on class-level state, so it
 * clears that state first and takes its listener off at the end. The last test changes stored
 * balances and therefore runs under the engine fixture with a data folder of its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "game/play/PlayManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace Moonfield {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct AddCase {
    std::int64_t money, amount, expected;
};

void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.money << " + " << c.amount;
}

class AddMoneyTest : public testing::TestWithParam<AddCase> {};

TEST_P(AddMoneyTest, NeverBelowZeroAndStopsAtTheLargestValue) {
    const AddCase& c = GetParam();
    EXPECT_EQ(PlayManager::AddMoney(c.money, c.amount), c.expected);
}

// The sum is held between 0 and the largest value. For kMax - 5 plus 10 a plain addition would
// overflow, and the smallest 64-bit number has no positive counterpart, so negating it would
// overflow too.
INSTANTIATE_TEST_SUITE_P(Sums, AddMoneyTest,
                         testing::Values(AddCase{1000, 700, 1700}, AddCase{300, -700, 0}, AddCase{0, -1, 0},
                                         AddCase{kMax, 700, kMax}, AddCase{kMax - 5, 10, kMax},
                                         AddCase{0, std::numeric_limits<std::int64_t>::min(), 0},
                                         AddCase{kMax, -kMax, 0}));

// The expected pair is what is owed, then what is paid: 100 x 7 from a loser with 300 gives 700
// owed and 300 paid.
struct PaymentCase {
    std::int64_t bet, total, loserMoney;
    PlayManager::Payment expected;
};

void PrintTo(const PaymentCase& c, std::ostream* os) {
    *os << c.bet << " x " << c.total << " from " << c.loserMoney;
}

class PaymentTest : public testing::TestWithParam<PaymentCase> {};

TEST_P(PaymentTest, TheLoserPaysWhatIsOwedUpToItsMoney) {
    const PaymentCase& c = GetParam();
    EXPECT_EQ(PlayManager::CalcPayment(c.bet, c.total, c.loserMoney), c.expected);
}

// kMax x 2 does not fit in 64 bits, so the owed amount stops at kMax instead of wrapping to a
// negative one.
INSTANTIATE_TEST_SUITE_P(
    Stops, PaymentTest,
    testing::Values(PaymentCase{100, 7, 5000, {700, 700}}, PaymentCase{100, 7, 300, {700, 300}},
                    // 10 points, multiplier 2, one draw before: the record keeps all owed.
                    PaymentCase{50, 40, 1000, {2000, 1000}}, PaymentCase{100, 7, 0, {700, 0}},
                    PaymentCase{kMax, 2, kMax, {kMax, kMax}}, PaymentCase{100, 0, 500, {0, 0}}));

TEST(SuperBetStatusTest, GrowsToFiveHandsAndTheSixthEmptiesIt) {
    // Cleared before the listener is added, so an event from clearing cannot count among the six
    // below.
    PlayManager::ClearSuperBetStatus();
    std::vector<std::vector<bool>> seen;
    // Each event's list is copied, since the pointer leads to a list that later hands may change.
    PlayManager::onSuperBetStatus.Add([&](const std::vector<bool>* status) { seen.push_back(*status); });
    for (bool bWin : {true, false, true, true, false}) PlayManager::AddSuperBetStatus(bWin);
    EXPECT_EQ(PlayManager::superBetStatus(), (std::vector<bool>{true, false, true, true, false}));
    PlayManager::AddSuperBetStatus(true);
    EXPECT_TRUE(PlayManager::superBetStatus().empty());
    // Six hands give six events, and the last one already reports the emptied list.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_TRUE(seen.back().empty());
    // The listener refers to the local list, so it has to go before the test returns.
    PlayManager::onSuperBetStatus.DeleteAll();
}

class StoredMoneyTest : public testing_support::EngineTest {
protected:
    testing_support::PlayerDataFolder playerData;
};

TEST_F(StoredMoneyTest, MoneyChangesThroughTheObservableAndKeepsItsPreviousValue) {
    PlayManager::playerMoney().setValue(1000);
    EXPECT_EQ(PlayManager::AddPlayerMoney(-300), 700);
    EXPECT_EQ(PlayManager::playerMoney().Value(), 700);
    EXPECT_EQ(PlayManager::playerMoney().PreValue(), 1000);
    // One more on top of the largest value leaves the balance where it is.
    PlayManager::enemyMoney().setValue(kMax);
    EXPECT_EQ(PlayManager::AddEnemyMoney(1), kMax);
}

}  // namespace
}  // namespace Moonfield
