#pragma once
// The outcome of a settled hand, copied into every result event: who won, the winner's score, the
// multiplier (the hand's bet multiplier included), the stake unit and the money that actually moved.
#include <cstdint>

#include "game/scoring/Saturating.h"

namespace Moonfield {

class ResultInfo {
public:
    ResultInfo() = default;
    ResultInfo(bool bPlayerWin, int iScore, std::int64_t iMultiplier, std::int64_t iBetMoney,
               std::int64_t iEarnMoney)
        : m_bPlayerWin(bPlayerWin),
          m_iScore(iScore),
          m_iMultiplier(iMultiplier),
          m_iBetMoney(iBetMoney),
          m_iEarnMoney(iEarnMoney) {}

    bool isPlayerWin() const { return m_bPlayerWin; }
    int score() const { return m_iScore; }
    std::int64_t multiplier() const { return m_iMultiplier; }
    std::int64_t betMoney() const { return m_iBetMoney; }
    std::int64_t earnMoeny() const { return m_iEarnMoney; }
    // Saturates: a long run of goes never wraps the shown total around.
    std::int64_t totalScore() const { return Saturating::Multiply(m_iScore, m_iMultiplier); }

    bool operator==(const ResultInfo&) const = default;

private:
    bool m_bPlayerWin = false;
    int m_iScore = 0;
    std::int64_t m_iMultiplier = 0;
    std::int64_t m_iBetMoney = 0;
    std::int64_t m_iEarnMoney = 0;
};

}  // namespace Moonfield
