#pragma once
// One card slot of a choice popup: the card it offers, shown by its sprite, and the slot's button.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneEvent.h"
#include "game/cards/Card.h"

namespace Moonfield {

struct CardSelection {
    engine::Ref<engine::Image> m_imgCard;
    engine::Ref<engine::Button> m_btnCard;
    engine::Ref<Card> m_card;

    Card* card() const { return m_card.get(); }
    // Offers `newCard` (its sprite shown, none without a card); the button's run-time listeners give way
    // to `onSelect` when one is given.
    void Initialize(Card* newCard, engine::SceneAction<> onSelect = {});
};

}  // namespace Moonfield
