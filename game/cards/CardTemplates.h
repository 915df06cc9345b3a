#pragma once
// The card, bomb-placeholder and hint-marker templates, made from the shipped card tables
// (game/cards.json, game/bonus_cards.json) and registered with the running engine.
#include <cstddef>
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
    // The child that shows a card's back; the flips show and hide it.
    static constexpr const char* BACK_NAME = "Back";

    TemplateList m_lstCardTemplates;
    TemplateList m_lstBonusCardTemplates;
    std::shared_ptr<const CardTemplate> m_templateBombCard;
    std::string m_templateCardGuide;

    // What an accepted table may hold, beyond the shape the game's rules fix (48 regular cards, months
    // 1..12 of four cards each): the largest month a bonus card may carry, the most bonus cards, the
    // largest junk value of a card, the largest card side and the longest flip.
    static constexpr int MAX_CARD_NUMBER = 99;
    static constexpr std::size_t MAX_BONUS_CARDS = 12;
    static constexpr int MAX_PEE_SCORE = 10;
    static constexpr float MAX_CARD_SIZE = 1000;
    static constexpr float MAX_CLIP_SECONDS = 10;

    // Reads both tables and registers every template with the running engine. A result is complete:
    // the 48 regular cards, four of each month 1..12, each month and kind once, only junk (and the
    // double-use animal) with a junk value; the bonus cards (at most MAX_BONUS_CARDS) numbered from 13 to
    // MAX_CARD_NUMBER but never the bomb's 20, each month and kind once; the bomb placeholder numbered 20;
    // every kind known, every junk value 0..MAX_PEE_SCORE, the card size above 0. Otherwise none, with an
    // error log naming the file and what is wrong, and no template registered; none also when no engine
    // runs.
    static std::optional<CardTemplates> Load(const std::string& cardTable = CARD_TABLE,
                                             const std::string& bonusTable = BONUS_CARD_TABLE);
    // The same from the tables' text; the sources name them in log lines.
    static std::optional<CardTemplates> Parse(const std::string& cardText, const std::string& cardSource,
                                              const std::string& bonusText, const std::string& bonusSource);
    // Registers the hint marker's template alone (Load does it too).
    static std::string RegisterGuideTemplate();
};

}  // namespace Moonfield
