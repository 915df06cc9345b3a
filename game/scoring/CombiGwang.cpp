#include "game/scoring/CombiGwang.h"

#include <algorithm>

#include "game/cards/Card.h"

namespace Moonfield {

bool CombiGwang::BindCheck(std::string_view szCheck) {
    if (szCheck == "Check5Gwang")
        m_onCardList = {this, &CombiGwang::Check5Gwang};
    else if (szCheck == "Check4Gwang")
        m_onCardList = {this, &CombiGwang::Check4Gwang};
    else if (szCheck == "CheckB3Gwang")
        m_onCardList = {this, &CombiGwang::CheckB3Gwang};
    else if (szCheck == "Check3Gwang")
        m_onCardList = {this, &CombiGwang::Check3Gwang};
    else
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

CombiInfoPtr CombiGwang::GetCombiInfo(const CardList* listCards, UserDeck*) {
    m_onCardList(listCards);
    return Info();
}

}  // namespace Moonfield
