#include "game/scoring/CombiCount.h"

#include <algorithm>

#include "game/cards/Card.h"

namespace Moonfield {

bool CombiCount::BindCheck(std::string_view szCheck) {
    if (szCheck == "CheckScore")
        m_onCardList = {this, &CombiCount::CheckScore};
    else if (szCheck == "CheckPeeScore")
        m_onCardList = {this, &CombiCount::CheckPeeScore};
    else
        return false;
    return true;
}

void CombiCount::SetLastList(const CardList* lstCards) {
    m_bHasList = lstCards != nullptr;
    m_lstCards.clear();
    if (lstCards) m_lstCards.assign(lstCards->begin(), lstCards->end());
}

void CombiCount::CheckScore(const CardList* lstCards) {
    m_iScore = 0;
    SetLastList(lstCards);
    if (!lstCards) return;
    const int n = static_cast<int>(lstCards->size());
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
    const std::vector<engine::Ref<Card>>* held = m_bHasList ? &m_lstCards : nullptr;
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

CombiInfoPtr CombiCount::GetCombiInfo(const CardList* listCards, UserDeck*) {
    m_onCardList(listCards);
    return Info();
}

}  // namespace Moonfield
