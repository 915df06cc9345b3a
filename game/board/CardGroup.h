#pragma once
// One group of a seat's captured pile, by kind (brights, animals, ribbons, junk): it accepts the kinds
// set for it, holds its cards in the order captured, flies arriving cards to its next-card anchor and
// announces every card added or removed, so the scorers can re-score the group.
#include <cstdint>
#include <vector>

#include "core/behaviours/CachedBehaviour.h"
#include "core/events/EventEx.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "game/cards/Card.h"
#include "game/defines/Defines.h"

namespace Moonfield {

class CardGroup : public Zendra::CachedBehaviour {
public:
    // Raised after a card was added to, or removed from, any group.
    static inline Zendra::EventEx::Type<CardGroup*, Card*> onAddCard;
    static inline Zendra::EventEx::Type<CardGroup*, Card*> onDelCard;

    // Scene data.
    void setCardTypes(std::vector<Card::TYPE> types) { m_lstCardType = std::move(types); }
    void setDefaultSize(Defines::Card::Size::TYPE eType) { m_eDefaultSIze = eType; }
    void setNextCardAnchor(engine::Transform* anchor) { m_tranNextCard = anchor; }

    std::vector<Card*> cards() const;
    // The cards as held, gone ones included: for reading without a copy.
    const std::vector<engine::Ref<Card>>& heldCards() const { return m_lstCards; }
    // Counts every change of the cards held (added, removed, cleared).
    std::uint64_t changes() const { return m_iChanges; }
    // Whether a live card of the group has the ID `iID`.
    bool ContainsCardID(int iID) const;
    int cardCount() const { return static_cast<int>(m_lstCards.size()); }
    bool isEmpty() const { return m_lstCards.empty(); }
    // The first accepted kind; PEE_A when the group accepts none.
    Card::TYPE cardType() const { return m_lstCardType.empty() ? Card::TYPE::PEE_A : m_lstCardType.front(); }
    const std::vector<Card::TYPE>& cardTypes() const { return m_lstCardType; }

    bool IsGroupType(Card::TYPE newType) const;
    int GetCardNoCount(int iNumber) const;
    void SetCard(Card* card);
    engine::Routine CoSetCard(Card* card, float fDuration);
    void UnsetCard(Card* card, engine::Transform* newParent);
    // Destroys the cards and raises nothing: the pile resets its scorers itself.
    void ClearCards();

private:
    std::vector<Card::TYPE> m_lstCardType;
    Defines::Card::Size::TYPE m_eDefaultSIze = Defines::Card::Size::TYPE::MEDIUM;
    engine::Ref<engine::Transform> m_tranNextCard;
    std::vector<engine::Ref<Card>> m_lstCards;
    std::uint64_t m_iChanges = 0;
};

}  // namespace Moonfield
