/*
 * Keeps the score and results of the first-round rule. OnStartRound clears them and merely reports
 * whether the rule applies; ApplyRoundCombiInfo later adds the rule's result.
 */
#include "game/scoring/CalculatorDeck.h"

#include "game/scoring/CombiInfoExtension.h"

namespace Moonfield {

void CalculatorDeck::ClearCombies() {
    m_iScore = 0;
    m_lstCombiInfos.clear();
}

CombiInfoPtr CalculatorDeck::GetCombiInfo(const std::string& szName) const {
    return CombiInfoExtension::GetInfo(m_lstCombiInfos, szName);
}

bool CalculatorDeck::OnStartRound(PlayBoard* board) {
    ClearCombies();
    return m_combiRound && m_combiRound->OnStartRound(board) != nullptr;
}

// Adds to what is there: a second call without a clear in between would count a 3-point result as
// 6.
bool CalculatorDeck::ApplyRoundCombiInfo() {
    if (!m_combiRound) return false;
    CombiInfoPtr info = m_combiRound->Info();
    if (!info) return false;
    m_iScore += info->score();
    m_lstCombiInfos.push_back(std::move(info));
    return true;
}

}  // namespace Moonfield
