/*
 * Judges whether a pile is exposed to a penalty while the opponent holds a scoring combination. A
 * named check is bound first; an evaluation then sets the made flag and the remaining count, and
 * Info turns these into a result. The tally and the card list are two routes to the same
 * judgement.
 */
#include "game/scoring/CombiBak.h"

#include "game/scoring/CombiCount.h"
#include "game/scoring/UserDeck.h"

namespace Moonfield {

bool CombiBak::BindCheck(std::string_view szCheck) {
    if (szCheck == "CheckPeeBak") {
        m_onCardListEnemy = {this, &CombiBak::CheckPeeBak};
        m_eCheck = Check::PEE;
    } else if (szCheck == "CheckBak") {
        m_onCardListEnemy = {this, &CombiBak::CheckBak};
        m_eCheck = Check::EMPTY;
    } else
        return false;
    return true;
}

// A junk value of zero does not qualify, nor does one at or above the minimum. One point below the
// minimum leaves a remaining count of 1.
void CombiBak::CheckPeeBak(const CardList* lstCards, UserDeck* enemyDeck) {
    m_bMade = false;
    if (!lstCards) return;
    const int a = CombiCount::GetPeeScore(lstCards);
    if (a == 0 || a >= PEE_BAK_MIN_SCORE) return;
    JudgeExposed(enemyDeck, PEE_BAK_MIN_SCORE - a);
}

void CombiBak::CheckBak(const CardList* lstCards, UserDeck* enemyDeck) {
    m_bMade = false;
    if (lstCards && !lstCards->empty()) return;
    JudgeExposed(enemyDeck, 1);
}

// The remaining count is written only when the rule is made; Info reads it under the same
// condition.
void CombiBak::JudgeExposed(UserDeck* enemyDeck, int iRemain) {
    m_bMade = CheckCombination(&m_lstEnemyCombination, enemyDeck);
    if (m_bMade) m_iRemainCount = iRemain;
}

// Uses the figures already counted in the tally instead of going through the cards again. Without
// a card list or a bound check it falls back to the handler, so the conditions here must stay in
// step with CheckPeeBak and CheckBak.
CombiInfoPtr CombiBak::Evaluate(const PileTally& pile, UserDeck* enemyDeck) {
    if (!pile.cards || m_eCheck == Check::NONE) return GetCombiInfo(pile.cards, enemyDeck);
    m_bMade = false;
    if (m_eCheck == Check::PEE) {
        const int a = pile.junkValue;
        if (a != 0 && a < PEE_BAK_MIN_SCORE) JudgeExposed(enemyDeck, PEE_BAK_MIN_SCORE - a);
    } else if (pile.cardCount == 0) {
        JudgeExposed(enemyDeck, 1);
    }
    return Info();
}

// Matches by name in the opponent's results, and one match with a positive score is enough.
bool CombiBak::CheckCombination(const std::vector<CombinationPtr>* lstCombination, const UserDeck* userDeck) {
    if (!lstCombination || !userDeck) return false;
    for (const CombinationPtr& combination : *lstCombination) {
        if (!combination) continue;
        const CombiInfo* info = userDeck->FindCombiInfo(combination->name());
        if (info && info->score() > 0) return true;
    }
    return false;
}

// Hands out a kept result again when the remaining count is the same, so that the scorer's
// comparison by object can recognise an unchanged result.
CombiInfoPtr CombiBak::Info() const {
    if (!m_bMade) return nullptr;
    const int remain = m_iRemainCount;
    if (CombiInfoPtr same = m_recent.Find([remain](const CombiInfo& info) {
            return static_cast<const CombiBakInfo&>(info).remainCount() == remain;
        }))
        return same;
    return m_recent.Keep(std::make_shared<CombiBakInfo>(name(), m_iBakMultiplier, m_iRemainCount));
}

CombiInfoPtr CombiBak::GetCombiInfo(const CardList* listCards, UserDeck* enemyDeck) {
    m_onCardListEnemy(listCards, enemyDeck);
    return Info();
}

}  // namespace Moonfield
