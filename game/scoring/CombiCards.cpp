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
    if (listCards->size() + 2 < m_lstCheckIDs.size()) return;
    std::vector<int> missing;
    for (int id : m_lstCheckIDs) {
        const bool held = std::any_of(listCards->begin(), listCards->end(),
                                      [id](const Card* card) { return card && card->ID() == id; });
        if (!held) missing.push_back(id);
    }
    if (missing.empty()) {
        m_bMade = true;
    } else if (missing.size() == 1) {
        m_bWarning = !enemyDeck || !enemyDeck->IsCardIDContains(missing.front());
    }
}

CombiInfoPtr CombiCards::Info() const {
    if (m_bMade) return std::make_shared<CombiInfo>(name(), m_iScore, nullptr);
    if (m_bWarning && m_combiWarning) return m_combiWarning->GetCombiInfo(m_lstCheckIDs);
    return nullptr;
}

CombiInfoPtr CombiCards::GetCombiInfo(const CardList* listCards, UserDeck* enemyDeck) {
    m_onCardListEnemy(listCards, enemyDeck);
    return Info();
}

}  // namespace Moonfield
