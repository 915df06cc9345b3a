#pragma once
// The board's card effects: one effect template per kind (landing, kiss, double, ppeok, a card landing on
// its own mover's ppeok), any of which may be missing; the board plays one and waits for it.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Moonfield {

class Card;

class UICardEffectManager : public engine::Component {
public:
    enum class TYPE : int {
        LANDING = 0,
        KISS = 1,
        DOUBLE = 2,
        SHIT = 3,
        GET_SELF_SHIT = 4,
    };

    // Scene data: the template names; an empty name is a missing template.
    void SetTemplate(TYPE eType, std::string templateEffect);

    // The template of a kind; "" for a value outside the enumeration.
    const std::string& GetTemplate(TYPE eType) const;
    // The effect's routine; none (an invalid routine) when it cannot be played, and the board then waits
    // the same duration without a picture.
    engine::Routine PlayEffect(Card* newCard, TYPE newType, float fDuration) const;

private:
    // In TYPE order: m_templateLanding, m_templateKiss, m_templateDouble, m_templateShit,
    // m_templateGetSelfShit.
    std::array<std::string, 5> m_templates;
};

}  // namespace Moonfield
