/*
 * Makes a fixed-score rule from the number of cards in the list, with one variant that also wants
 * a card of month 12. The kind of card is not tested here, so the caller must pass the brights
 * alone. BindCheck() records the variant twice, as a bound method for card lists and as an enum
 * for tallies, and the conditions behind the two must stay the same.
 */
#include "game/scoring/CombiGwang.h"

#include <algorithm>

#include "game/cards/Card.h"

namespace Moonfield {

bool CombiGwang::BindCheck(std::string_view szCheck) {
    if (szCheck == "Check5Gwang") {
        m_onCardList = {this, &CombiGwang::Check5Gwang};
        m_eCheck = Check::FIVE;
    } else if (szCheck == "Check4Gwang") {
        m_onCardList = {this, &CombiGwang::Check4Gwang};
        m_eCheck = Check::FOUR;
    } else if (szCheck == "CheckB3Gwang") {
        m_onCardList = {this, &CombiGwang::CheckB3Gwang};
        m_eCheck = Check::RAIN_THREE;
    } else if (szCheck == "Check3Gwang") {
        m_onCardList = {this, &CombiGwang::Check3Gwang};
        m_eCheck = Check::THREE;
    } else
        return false;
    return true;
}

void CombiGwang::Check5Gwang(const CardList* lstCards) {
    m_bMade = false;
    if (lstCards) m_bMade = lstCards->size() > 4;
}

void CombiGwang::Check4Gwang(const CardList* lstCards) {
    m_bMade = false;
    if (lstCards) m_bMade = lstCards->size() == 4;
}

void CombiGwang::CheckB3Gwang(const CardList* lstCards) {
    m_bMade = false;
    if (!lstCards || lstCards->size() != 3) return;
    // Three cards that pass here also pass Check3Gwang(), so a group must list this rule before
    // the plain three for it to take effect.
    m_bMade = std::any_of(lstCards->begin(), lstCards->end(),
                          [](const Card* card) { return card && card->number() == RAIN_MONTH; });
}

void CombiGwang::Check3Gwang(const CardList* lstCards) {
    m_bMade = false;
    if (lstCards) m_bMade = lstCards->size() == 3;
}

CombiInfoPtr CombiGwang::Info() const {
    if (!m_bMade) return nullptr;
    // The result depends on the rule alone: made once, handed out again.
    if (!m_madeInfo) m_madeInfo = std::make_shared<CombiInfo>(name(), m_iScore, nullptr);
    return m_madeInfo;
}

CombiInfoPtr CombiGwang::Evaluate(const PileTally& pile, UserDeck* enemyDeck) {
    // A null list goes to the bound check, where each of the four variants clears m_bMade, so a
    // result from an earlier pile is not repeated.
    if (!pile.cards) return GetCombiInfo(nullptr, enemyDeck);
    const int n = pile.cardCount;
    switch (m_eCheck) {
        case Check::FIVE:
            m_bMade = n > 4;
            break;
        case Check::FOUR:
            m_bMade = n == 4;
            break;
        case Check::RAIN_THREE:
            // The month count stands in for the search that CheckB3Gwang() makes through the list.
            m_bMade = n == 3 && pile.MonthCount(RAIN_MONTH) > 0;
            break;
        case Check::THREE:
            m_bMade = n == 3;
            break;
        case Check::NONE:
            return GetCombiInfo(pile.cards, enemyDeck);
    }
    return Info();
}

CombiInfoPtr CombiGwang::GetCombiInfo(const CardList* listCards, UserDeck*) {
    m_onCardList(listCards);
    return Info();
}

}  // namespace Moonfield
