#pragma once
// The card, bomb-placeholder and hint-marker templates, made from the shipped card tables
// (game/cards.json, game/bonus_cards.json) and registered with the running engine.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardTemplate.h"

namespace Moonfield {

class CardTemplates {
public:
    using TemplateList = std::vector<std::shared_ptr<const CardTemplate>>;

    static constexpr const char* CARD_TABLE = "game/cards.json";
    static constexpr const char* BONUS_CARD_TABLE = "game/bonus_cards.json";
    static constexpr const char* GUIDE_TEMPLATE = "UICardGuide";
    // The animator's clips of a flip; the open clip's end finishes the flip.
    static constexpr const char* CLIP_OPEN = "CardOpen";
    static constexpr const char* CLIP_HIDE = "CardHide";

    TemplateList m_lstCardTemplates;
    TemplateList m_lstBonusCardTemplates;
    std::shared_ptr<const CardTemplate> m_templateBombCard;
    std::string m_templateCardGuide;

    // Reads both tables and registers every template with the running engine; none (with an error log)
    // when a table is missing or malformed or no engine runs.
    static std::optional<CardTemplates> Load(const std::string& cardTable = CARD_TABLE,
                                             const std::string& bonusTable = BONUS_CARD_TABLE);
    // Registers the hint marker's template alone (Load does it too).
    static std::string RegisterGuideTemplate();
};

}  // namespace Moonfield
