#pragma once
// A preset deal for testing a hand: the cards of the player's hand, the computer's hand and the floor.
#include "game/cards/CardTemplates.h"

namespace Moonfield {

class CardSet {
public:
    using TemplateList = CardTemplates::TemplateList;

    TemplateList m_lstPlayerCards;
    TemplateList m_lstEnemyCards;
    TemplateList m_lstTestOpenCards;

    const TemplateList& playerCards() const { return m_lstPlayerCards; }
    const TemplateList& enemyCards() const { return m_lstEnemyCards; }
    const TemplateList& openCards() const { return m_lstTestOpenCards; }
};

}  // namespace Moonfield
