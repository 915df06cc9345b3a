/*
 * Keeps running totals and bests in memory as hands are settled. Each change raises onChanged
 * once, after the last field is set, so listeners see a finished record; leaderboard scores go out
 * earlier, while the win is still being counted.
 */
#include "game/play/RecordSave.h"

#include <limits>

#include "engine/serialization/BinaryNames.h"
#include "services/ILeaderboards.h"
#include "services/LeaderboardIds.h"

namespace Moonfield {

using services::LeaderboardIds;

namespace {

std::int64_t AddSaturating(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b alone picks the
    // limit: the maximum plus 1 stays at the maximum.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

}  // namespace

void RecordSave::IncTotalWin(int newScore, int newGoCount, std::int64_t newEarns) {
    ++m_iTotalWin;
    ReportScore(LeaderboardIds::TOP_WIN_COUNT, m_iTotalWin);
    ++m_iCurWinStreak;
    // Strictly greater, so equalling the best reports nothing: with a best of 5, the first five
    // wins after a loss are silent and the sixth reports 6.
    if (m_iCurWinStreak > m_iTopWinStreak) {
        m_iTopWinStreak = m_iCurWinStreak;
        ReportScore(LeaderboardIds::BEST_WIN_STREAK, m_iTopWinStreak);
    }
    if (newScore > m_iTopScore) {
        m_iTopScore = newScore;
        ReportScore(LeaderboardIds::BEST_SCORE, m_iTopScore);
    }
    if (newGoCount > m_iTopGoCount) m_iTopGoCount = newGoCount;
    m_iTotalEarnMoney = AddSaturating(m_iTotalEarnMoney, newEarns);
    if (newEarns > m_iTopEarnMoney) {
        m_iTopEarnMoney = newEarns;
        ReportScore(LeaderboardIds::BEST_PRIZE, m_iTopEarnMoney);
    }
    onChanged.Call(this);
}

void RecordSave::IncTotalLose(std::int64_t newLoss) {
    // Only the running streak ends here; the best one stays.
    m_iCurWinStreak = 0;
    ++m_iTotalLose;
    m_iTotalLossMoney = AddSaturating(m_iTotalLossMoney, newLoss);
    onChanged.Call(this);
}

void RecordSave::IncGoCount() {
    ++m_iGoCount;
    onChanged.Call(this);
}

void RecordSave::IncStopCount() {
    ++m_iStopCount;
    onChanged.Call(this);
}

void RecordSave::ReportScore(const char* szLeaderboard, std::int64_t iScore) {
    // Without a leaderboard service the score is dropped, while the record keeps its new value.
    if (auto leaderboards = services::ILeaderboards::DefaultInstance())
        leaderboards->ReportScore(services::LeaderboardIds::IdOf(szLeaderboard), iScore);
}

const engine::BinaryClass<RecordSave>& RecordSave::binaryClass() {
    // Built on the first call and shared afterwards. The stored names are plain strings, so
    // renaming a C++ field need not change them, and a new field is stored only once it is added
    // here.
    static const auto description =
        engine::BinaryClass<RecordSave>("RecordSave", engine::BinaryNames::GameLibrary)
            .Member("m_iTotalWin", &RecordSave::m_iTotalWin)
            .Member("m_iTotalLose", &RecordSave::m_iTotalLose)
            .Member("m_iTotalEarnMoney", &RecordSave::m_iTotalEarnMoney)
            .Member("m_iTotalLossMoney", &RecordSave::m_iTotalLossMoney)
            .Member("m_iTopEarnMoney", &RecordSave::m_iTopEarnMoney)
            .Member("m_iTopWinStreak", &RecordSave::m_iTopWinStreak)
            .Member("m_iCurWinStreak", &RecordSave::m_iCurWinStreak)
            .Member("m_iTopScore", &RecordSave::m_iTopScore)
            .Member("m_iTopGoCount", &RecordSave::m_iTopGoCount)
            .Member("m_iGoCount", &RecordSave::m_iGoCount)
            .Member("m_iStopCount", &RecordSave::m_iStopCount);
    return description;
}

}  // namespace Moonfield
