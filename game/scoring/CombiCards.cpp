/*
 * Judges whether a pile completes a fixed set of card IDs or lacks just one that the opponent does
 * not hold. Both entry points, the bound check on a card list and Evaluate() on a tally, clear the
 * two flags, judge them afresh and leave it to Info() to turn them into a result. The tally path
 * compares whole masks when rule and pile allow it, and otherwise looks the IDs up one by one as
 * the list path does.
 */
#include "game/scoring/CombiCards.h"

#include <algorithm>

#include "game/cards/Card.h"
#include "game/scoring/UserDeck.h"

namespace Moonfield {

bool CombiCards::BindCheck(std::string_view szCheck) {
    if (szCheck != "CheckCards") return false;
    m_onCardListEnemy = {this, &CombiCards::CheckCards};
    return true;
}

void CombiCards::CheckCards(const CardList* listCards, UserDeck* enemyDeck) {
    m_bMade = false;
    m_bWarning = false;
    if (m_lstCheckIDs.empty() || !listCards) return;
    // Quick exit for a pile too small to matter. For five distinct IDs, two cards give 4 < 5 and
    // stop here; three cards pass, and Judge() then finds the second gap.
    if (listCards->size() + 2 < m_lstCheckIDs.size()) return;
    Judge(
        [this, listCards](std::size_t index) {
            const int id = m_lstCheckIDs[index];
            return std::any_of(listCards->begin(), listCards->end(),
                               [id](const Card* card) { return card && card->ID() == id; });
        },
        enemyDeck);
}

CombiInfoPtr CombiCards::Evaluate(const PileTally& pile, UserDeck* enemyDeck) {
    m_bMade = false;
    m_bWarning = false;
    if (m_lstCheckIDs.empty() || !pile.cards) return Info();
    if (static_cast<std::size_t>(pile.cardCount) + 2 < m_lstCheckIDs.size()) return Info();
    if (m_bMaskOnly && pile.masksAllIDs()) {
        JudgeMissing(pile.Missing(m_checkMask), enemyDeck);
        return Info();
    }
    Judge([this, &pile](std::size_t index) { return pile.HasID(m_lstCheckIDs[index], m_checkBits[index]); },
          enemyDeck);
    return Info();
}

template <class Held>
void CombiCards::Judge(const Held& held, UserDeck* enemyDeck) {
    std::size_t missingCount = 0;
    int missing = 0;
    for (std::size_t index = 0; index < m_lstCheckIDs.size(); ++index) {
        if (held(index)) continue;
        missing = m_lstCheckIDs[index];
        // Returning at the second gap leaves both flags false, which holds only because the
        // callers cleared them first.
        if (++missingCount > 1) return;
    }
    if (missingCount == 0)
        m_bMade = true;
    else
        m_bWarning = !enemyDeck || !enemyDeck->IsCardIDContains(missing);
}

void CombiCards::JudgeMissing(const PileTally::IDMask& missing, UserDeck* enemyDeck) {
    if (missing.none()) {
        m_bMade = true;
        return;
    }
    int missingID = 0;
    std::size_t missingCount = 0;
    for (std::size_t index = 0; index < m_lstCheckIDs.size(); ++index) {
        // The cast needs a bit that is not negative. This method is reached only with m_bMaskOnly
        // set, and the constructor clears that flag for an ID without a bit.
        if (!missing.test(static_cast<std::size_t>(m_checkBits[index]))) continue;
        if (++missingCount > 1) return;
        missingID = m_lstCheckIDs[index];
    }
    m_bWarning = !enemyDeck || !enemyDeck->IsCardIDContains(missingID);
}

// Both results depend on the rule alone, so each is made once and handed out again.
CombiInfoPtr CombiCards::Info() const {
    if (m_bMade) {
        if (!m_madeInfo) m_madeInfo = std::make_shared<CombiInfo>(name(), m_iScore, nullptr);
        return m_madeInfo;
    }
    if (m_bWarning && m_combiWarning) {
        if (!m_warningInfo) m_warningInfo = m_combiWarning->GetCombiInfo(m_lstCheckIDs);
        return m_warningInfo;
    }
    return nullptr;
}

CombiInfoPtr CombiCards::GetCombiInfo(const CardList* listCards, UserDeck* enemyDeck) {
    m_onCardListEnemy(listCards, enemyDeck);
    return Info();
}

}  // namespace Moonfield
