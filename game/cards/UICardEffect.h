#pragma once
// A short animation on a card (a landing, a kiss, a double, a ppeok): placed on each effect template, it
// lives on the card from its creation until its routine ends.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Moonfield {

class UICardEffect : public engine::Component {
public:
    // Waits fDuration seconds of game time (ends at its first step for 0 or less), then removes the
    // effect's entity. The caller steps it.
    engine::Routine CoPlayEffect(float fDuration);
};

}  // namespace Moonfield
