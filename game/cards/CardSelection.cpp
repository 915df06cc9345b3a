/*
 * Points a slot at a card: swaps its picture and, where it has a button, clears the earlier
 * listeners before adding the new one.
 */
#include "game/cards/CardSelection.h"

#include <utility>

namespace Moonfield {

void CardSelection::Initialize(Card* newCard, engine::SceneAction<> onSelect) {
    m_card = newCard;
    if (m_imgCard) m_imgCard->setSprite(newCard ? newCard->sprite() : std::string());
    if (!m_btnCard) return;
    m_btnCard->onClick().RemoveAllListeners();
    if (onSelect) m_btnCard->onClick().AddListener(std::move(onSelect));
}

}  // namespace Moonfield
