#pragma once
// The player's lifetime record: wins and losses, money won and lost, the best single win, win streaks,
// the best score and go count, and how often the player called go and stop. Stored whole as one cloud
// value by the play manager; a win feeds four of the leaderboards as it raises them.
#include <cstdint>

#include "core/events/EventEx.h"
#include "engine/serialization/BinaryClass.h"

namespace Moonfield {

class RecordSave {
public:
    // Raised with the record after every change.
    static inline Zendra::EventEx::Type<RecordSave*> onChanged;

    int totalWin() const { return m_iTotalWin; }
    int totalLose() const { return m_iTotalLose; }
    std::int64_t totalEarnMoney() const { return m_iTotalEarnMoney; }
    std::int64_t totalLossMoney() const { return m_iTotalLossMoney; }
    std::int64_t topEarnMoney() const { return m_iTopEarnMoney; }
    int topWinStreak() const { return m_iTopWinStreak; }
    int curWinStreak() const { return m_iCurWinStreak; }
    int topScore() const { return m_iTopScore; }
    int topGo() const { return m_iTopGoCount; }
    int totalGoCount() const { return m_iGoCount; }
    int totalStopCount() const { return m_iStopCount; }
    // Settled hands; draws are not counted.
    int totalPlayCount() const { return m_iTotalWin + m_iTotalLose; }

    void IncTotalWin(int newScore, int newGoCount, std::int64_t newEarns);
    void IncTotalLose(std::int64_t newLoss);
    // The player's own go and stop answers; written with the next settlement.
    void IncGoCount();
    void IncStopCount();

    // Submits a score to the leaderboard named `szLeaderboard` (a services::LeaderboardIds name); the
    // outcome is not observed: the service drops a failed submission.
    static void ReportScore(const char* szLeaderboard, std::int64_t iScore);

    bool operator==(const RecordSave&) const = default;

    // The stored form: the eleven fields in order.
    static const engine::BinaryClass<RecordSave>& binaryClass();

private:
    int m_iTotalWin = 0;
    int m_iTotalLose = 0;
    std::int64_t m_iTotalEarnMoney = 0;
    std::int64_t m_iTotalLossMoney = 0;
    std::int64_t m_iTopEarnMoney = 0;
    int m_iTopWinStreak = 0;
    int m_iCurWinStreak = 0;
    int m_iTopScore = 0;
    int m_iTopGoCount = 0;
    int m_iGoCount = 0;
    int m_iStopCount = 0;
};

}  // namespace Moonfield
