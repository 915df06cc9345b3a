/*
 * Asks the checkers in listed order and keeps the first result that is not null, so a rule that
 * should win over another must be listed before it. Rules after the winner are not evaluated and
 * keep the state of an earlier pile.
 */
#include "game/scoring/CombiGroup.h"

namespace Moonfield {

CombiInfoPtr CombiGroup::GetCombiInfo(const CardList* listCards, UserDeck* enemyDeck) {
    m_combiMaden = nullptr;
    for (const CombinationPtr& checker : m_lstCheckers) {
        if (!checker) continue;
        if (CombiInfoPtr info = checker->GetCombiInfo(listCards, enemyDeck)) {
            m_combiMaden = std::move(info);
            break;
        }
    }
    return m_combiMaden;
}

CombiInfoPtr CombiGroup::Evaluate(const PileTally& pile, UserDeck* enemyDeck) {
    m_combiMaden = nullptr;
    for (const CombinationPtr& checker : m_lstCheckers) {
        if (!checker) continue;
        if (CombiInfoPtr info = checker->Evaluate(pile, enemyDeck)) {
            m_combiMaden = std::move(info);
            break;
        }
    }
    return m_combiMaden;
}

}  // namespace Moonfield
