/*
 * Keeps one group's captured cards and tells listeners about each card set or unset. A card joins
 * in SetCard, which CoSetCard calls only when the flight lands, so a card in the air is not yet
 * counted. The list holds references that turn null when a card is destroyed, and the change
 * counter moves with every edit of the list.
 */
#include "game/board/CardGroup.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "game/cards/CardExtension.h"

namespace Moonfield {

// Skips cards that are gone, so the result can be shorter than cardCount(), which counts every
// held entry.
std::vector<Card*> CardGroup::cards() const {
    std::vector<Card*> result;
    result.reserve(m_lstCards.size());
    for (const engine::Ref<Card>& card : m_lstCards)
        if (card) result.push_back(card.get());
    return result;
}

bool CardGroup::ContainsCardID(int iID) const {
    return std::any_of(m_lstCards.begin(), m_lstCards.end(),
                       [iID](const engine::Ref<Card>& card) { return card && card->ID() == iID; });
}

bool CardGroup::IsGroupType(Card::TYPE newType) const {
    return std::find(m_lstCardType.begin(), m_lstCardType.end(), newType) != m_lstCardType.end();
}

int CardGroup::GetCardNoCount(int iNumber) const {
    return CardExtension::GetCardNoCount(&m_lstCards, iNumber);
}

void CardGroup::SetCard(Card* card) {
    if (!card) return;
    m_lstCards.push_back(card);
    ++m_iChanges;
    // The new parent comes first because sibling order applies among the children of the current
    // parent.
    card->transform()->SetParent(transform());
    card->transform()->SetAsLastSibling();
    card->transform()->setLocalScale(engine::Vector3::one());
    // The anchor stays behind the newest card.
    if (m_tranNextCard) m_tranNextCard->SetAsLastSibling();
    // Raised last, so a listener that re-reads the group already finds the card in it.
    onAddCard.Call(this, card);
}

engine::Routine CardGroup::CoSetCard(Card* card, float fDuration) {
    // The lambda captures nothing and takes references as parameters, which live in the routine's
    // frame; a group or card destroyed in mid-flight then reads as null.
    return [](engine::Ref<CardGroup> self, engine::Ref<Card> card, float fDuration) -> engine::Routine {
        if (!self || !card) co_return;
        card->RotateFor(engine::Vector3::zero(), fDuration);
        engine::Transform* anchor = self->m_tranNextCard ? self->m_tranNextCard.get() : self->transform();
        // Stepped here rather than yielded: a sequence host ignores what its routine yields.
        engine::Routine flight = card->CoThrowFor(anchor, self->m_eDefaultSIze, fDuration, [self, card] {
            if (self) self->SetCard(card.get());
        });
        co_await flight;
    }(this, card, fDuration);
}

void CardGroup::UnsetCard(Card* card, engine::Transform* newParent) {
    // Also sweeps out entries whose card is gone. The counter and the event follow even if `card`
    // was not held.
    std::erase_if(m_lstCards, [card](const engine::Ref<Card>& held) { return !held || held.get() == card; });
    ++m_iChanges;
    if (card && newParent) card->transform()->SetParent(newParent);
    onDelCard.Call(this, card);
}

void CardGroup::ClearCards() {
    // The list is moved out first, so the group is already empty while the cards are discarded.
    auto held = std::move(m_lstCards);
    m_lstCards.clear();
    ++m_iChanges;
    for (const engine::Ref<Card>& card : held)
        if (card) card->Discard();
}

}  // namespace Moonfield
