/*
 * Turns a card count or a junk total into points from a threshold on and a shortfall below it. The
 * list path copies the cards, and Info() builds a result from them; Evaluate() works from the
 * tally's figures and parks its result in m_byFigures, which Info() prefers until the next list
 * check clears it. Both paths hand out a kept result again when points, shortfall and cards agree.
 */
#include "game/scoring/CombiCount.h"

#include <algorithm>

#include "game/cards/Card.h"

namespace Moonfield {

bool CombiCount::BindCheck(std::string_view szCheck) {
    if (szCheck == "CheckScore") {
        m_onCardList = {this, &CombiCount::CheckScore};
        m_eCheck = Check::CARDS;
    } else if (szCheck == "CheckPeeScore") {
        m_onCardList = {this, &CombiCount::CheckPeeScore};
        m_eCheck = Check::PEE;
    } else
        return false;
    return true;
}

// Clearing m_byFigures switches Info() back to the list path. m_bHasList tells a null list from an
// empty one, since m_lstCards is empty in both cases.
void CombiCount::SetLastList(const CardList* lstCards) {
    m_byFigures = nullptr;
    m_bHasList = lstCards != nullptr;
    m_lstCards.clear();
    if (lstCards) m_lstCards.assign(lstCards->begin(), lstCards->end());
}

void CombiCount::CheckScore(const CardList* lstCards) {
    m_iScore = 0;
    SetLastList(lstCards);
    if (!lstCards) return;
    const int n = static_cast<int>(lstCards->size());
    // With a threshold of 10, nine cards give 0 points and 1 remaining, ten give 1 point and 0
    // remaining, and twelve give 3 points and 0 remaining.
    m_iScore = std::max(0, n - m_iCardCount + 1);
    m_iRemainCount = std::max(0, m_iCardCount - n);
}

void CombiCount::CheckPeeScore(const CardList* lstCards) {
    const int n = GetPeeScore(lstCards);
    SetLastList(lstCards);
    m_iScore = std::max(0, n - m_iCardCount + 1);
    m_iRemainCount = std::max(0, m_iCardCount - n);
}

int CombiCount::GetPeeScore(const CardList* lstCards) {
    if (!lstCards) return 0;
    int sum = 0;
    for (Card* card : *lstCards)
        if (card) sum += card->peeScore();
    return sum;
}

CombiInfoPtr CombiCount::Info() const {
    if (m_byFigures) return m_byFigures;
    const std::vector<engine::Ref<Card>>* held = m_bHasList ? &m_lstCards : nullptr;
    // The cast in the test relies on m_recent holding only count results, which are the only kind
    // this class puts there. A null `held` matches only a result that carries no list.
    if (CombiInfoPtr same = m_recent.Find([this, held](const CombiInfo& info) {
            return info.score() == m_iScore &&
                   static_cast<const CombiCountInfo&>(info).remainCount() == m_iRemainCount &&
                   info.CarriesCards(held);
        }))
        return same;
    const CardList cards = CombiInfo::LiveCards(m_lstCards);
    return m_recent.Keep(
        std::make_shared<CombiCountInfo>(name(), m_iScore, m_bHasList ? &cards : nullptr, m_iRemainCount));
}

CombiInfoPtr CombiCount::Evaluate(const PileTally& pile, UserDeck* enemyDeck) {
    if (!pile.cards || m_eCheck == Check::NONE) return GetCombiInfo(pile.cards, enemyDeck);
    const int n = m_eCheck == Check::PEE ? pile.junkValue : pile.cardCount;
    m_iScore = std::max(0, n - m_iCardCount + 1);
    m_iRemainCount = std::max(0, m_iCardCount - n);
    // Version 0 is neither looked up nor stored, so it cannot match the blank slots. A hit is
    // returned without comparing points or cards, so one version number must not stand for two
    // different sets of cards.
    if (pile.version != 0)
        for (const auto& [version, info] : m_byVersion)
            if (info && version == pile.version) {
                m_byFigures = info;
                return info;
            }
    // A kept result that says the same about these very cards is handed out again; else the new result
    // carries the counted cards (the rule's own list is left as it was: Info() hands out this result).
    CombiInfoPtr info = m_recent.Find([this, &pile](const CombiInfo& kept) {
        const auto& count = static_cast<const CombiCountInfo&>(kept);
        return count.score() == m_iScore && count.remainCount() == m_iRemainCount &&
               count.cardCount() == pile.cardCount && count.CarriesCards(*pile.cards);
    });
    if (!info)
        info = m_recent.Keep(std::make_shared<CombiCountInfo>(name(), m_iScore, pile.cards, m_iRemainCount));
    if (pile.version != 0) {
        // The slots are filled in a ring, 0, 1, 2, 3 and then 0 again, so the entry stored longest
        // ago is replaced first.
        m_byVersion[m_nextVersionSlot] = {pile.version, info};
        m_nextVersionSlot = (m_nextVersionSlot + 1) % m_byVersion.size();
    }
    m_byFigures = info;
    return info;
}

CombiInfoPtr CombiCount::GetCombiInfo(const CardList* listCards, UserDeck*) {
    m_onCardList(listCards);
    return Info();
}

}  // namespace Moonfield
