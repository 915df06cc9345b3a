// The play record: its counters, the leaderboards a win feeds, and its stored form.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/cloud/CloudData.h"
#include "services/LeaderboardIds.h"
#include "tests/game/play/PlayFixture.h"

namespace game_testing {
namespace {

using Moonfield::RecordSave;
using services::LeaderboardIds;

class RecordSaveTest : public PlayTest {
protected:
    // The values sent to one leaderboard, in the order of sending. The fixture makes new
    // leaderboards for each test, so a history starts empty.
    std::vector<std::int64_t> Submitted(const char* board) const {
        return leaderboards->history(LeaderboardIds::IdOf(board));
    }
};

TEST_F(RecordSaveTest, WinsAndALossKeepTheStreaksAndSubmitOnlyWhatRises) {
    RecordSave record;
    int changes = 0;
    RecordSave::onChanged.Add(Zendra::EventEx::On<RecordSave*>([&](RecordSave* changed) {
        EXPECT_EQ(changed, &record);
        ++changes;
    }));
    // The arguments are the score, the number of go calls and the money won, as the best values
    // checked below show.
    record.IncTotalWin(10, 1, 1000);
    record.IncTotalWin(10, 3, 500);
    record.IncTotalWin(12, 2, 3000);
    // A loss ends the current streak but leaves the best one at 3, so the win after it starts
    // again at 1.
    record.IncTotalLose(2000);
    record.IncTotalWin(9, 0, 100);
    // One event for each call, however many counters that call changes.
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(record.totalWin(), 4);
    EXPECT_EQ(record.totalLose(), 1);
    EXPECT_EQ(record.curWinStreak(), 1);
    EXPECT_EQ(record.topWinStreak(), 3);
    EXPECT_EQ(record.topScore(), 12);
    EXPECT_EQ(record.topGo(), 3);
    // The sum of the four wins: 1000 + 500 + 3000 + 100. The loss of 2000 is kept apart and not
    // taken off.
    EXPECT_EQ(record.totalEarnMoney(), 4600);
    EXPECT_EQ(record.topEarnMoney(), 3000);
    EXPECT_EQ(record.totalLossMoney(), 2000);
    EXPECT_EQ(record.totalPlayCount(), 5);
    // The number of wins rises with each win, so it is sent four times. The streak of 1 after the
    // loss does not beat 3 and is not sent.
    EXPECT_EQ(Submitted(LeaderboardIds::TOP_WIN_COUNT), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(Submitted(LeaderboardIds::BEST_WIN_STREAK), (std::vector<std::int64_t>{1, 2, 3}));
    // The second 10 is no new best.
    EXPECT_EQ(Submitted(LeaderboardIds::BEST_SCORE), (std::vector<std::int64_t>{10, 12}));
    // The prizes of 500 and 100 stay below the best at their time and are not sent.
    EXPECT_EQ(Submitted(LeaderboardIds::BEST_PRIZE), (std::vector<std::int64_t>{1000, 3000}));
}

TEST_F(RecordSaveTest, GoAndStopAnswersCountEachWithItsOwnChange) {
    RecordSave record;
    int changes = 0;
    RecordSave::onChanged.Add(Zendra::EventEx::On<RecordSave*>([&](RecordSave*) { ++changes; }));
    record.IncGoCount();
    record.IncGoCount();
    record.IncStopCount();
    EXPECT_EQ(record.totalGoCount(), 2);
    EXPECT_EQ(record.totalStopCount(), 1);
    EXPECT_EQ(changes, 3);
    // Answers given during a hand do not count as a played hand.
    EXPECT_EQ(record.totalPlayCount(), 0);
}

TEST_F(RecordSaveTest, TheRecordIsStoredAsOneValueOfItsElevenFieldsAndReadBackWhole) {
    RecordSave record;
    // Five thousand million does not fit in 32 bits, so a money field cut short on its way to
    // storage would fail the comparison.
    record.IncTotalWin(21, 2, 5'000'000'000);
    record.IncTotalLose(40);
    record.IncGoCount();
    record.IncStopCount();
    using Stored = Zendra::CloudStore::CloudData<RecordSave>;
    const std::string text = Stored::ToCloudString(std::make_shared<RecordSave>(record));
    ASSERT_FALSE(text.empty());
    const auto read = Stored::ToCloudValue(text, nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, record);
    // The names and their order are checked as part of the stored form. A field added, renamed or
    // moved at either end shows up here.
    EXPECT_EQ(RecordSave::binaryClass().Members(record).size(), 11u);
    EXPECT_EQ(RecordSave::binaryClass().Members(record).front().name, "m_iTotalWin");
    EXPECT_EQ(RecordSave::binaryClass().Members(record).back().name, "m_iStopCount");
}

TEST_F(RecordSaveTest, WithoutAStoredRecordAnEmptyOneIsMade) {
    EXPECT_EQ(Moonfield::PlayManager::playRecord(), RecordSave());
    // Both calls must give the same object, not an equal copy, or changes made through the
    // returned reference would be lost.
    EXPECT_EQ(&Moonfield::PlayManager::playRecord(), &Moonfield::PlayManager::playRecord());
}

}  // namespace
}  // namespace game_testing
