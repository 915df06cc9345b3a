#pragma once
// Puts a card effect on a card: an instance of the effect's template made a child of the card, so it sits
// on the card and follows it, with the routine that plays it and takes it away.
#include <string>

#include "engine/Routine.h"

namespace Moonfield {

class Card;

class UICardEffectExtension {
public:
    // The new instance's routine; none (an invalid routine) when the template is missing or unknown, the
    // card is missing, the duration is 0 or less, or the template carries no UICardEffect.
    static engine::Routine PlayEffect(const std::string& templateEffect, Card* newCard, float fDuration);
};

}  // namespace Moonfield
