/*
 * Fills one row of the panel from a scorer, which it only reads. The images are rebuilt from the
 * group's cards and the text from the score and the result names.
 */
#include "game/scoring/CalculatorText.h"

#include "core/text/StringExtensions.h"
#include "engine/ui/Image.h"
#include "game/board/CardGroup.h"
#include "game/cards/Card.h"
#include "game/defines/Defines.h"
#include "game/scoring/Calculator.h"

namespace Moonfield {

std::string CalculatorText::GetDescription(const Calculator* calculator) {
    if (!calculator) return {};
    std::string s;
    if (calculator->score() > 0) s = Defines::Text::GetScore(calculator->score(), 1);
    std::string names;
    // Count results are left out of the names, though their points are part of the score above.
    for (const CombiInfoPtr& info : calculator->combiInfos())
        if (info && !dynamic_cast<const CombiCountInfo*>(info.get()))
            names = Zendra::StringExtensions::Attach(names, info->name(), Defines::Text::DELIMETER_COMMA);
    if (!names.empty()) s += " (" + names + ")";
    if (!s.empty()) s = "- " + s;
    return s;
}

// Without a label the row is left untouched. Without a scorer or its group the images stay and
// just the text is set, whereas an empty group clears the images.
void CalculatorText::Initialize(const Calculator* newCalculator) {
    if (!m_txtDescription) return;
    const std::optional<CardList> cards = newCalculator ? newCalculator->cards() : std::nullopt;
    if (m_childMaker && cards) {
        m_childMaker->ClearChildren();
        for (Card* card : *cards) {
            if (!card || card->sprite().empty()) continue;
            if (auto* image = m_childMaker->CreateChild<engine::Image>()) image->setSprite(card->sprite());
        }
        // The limit itself still gets zero spacing: with a limit of 10, ten cards use zero and
        // eleven use the limit spacing. Cards skipped for want of a sprite count as well.
        if (m_gridLayout)
            m_gridLayout->setSpacing(static_cast<int>(cards->size()) > m_iLimitCardCount
                                         ? m_vecLimitGridSpacing
                                         : engine::Vector2::zero());
    }
    m_txtDescription->setText(GetDescription(newCalculator));
}

}  // namespace Moonfield
