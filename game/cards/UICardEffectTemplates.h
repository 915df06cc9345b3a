#pragma once
// The card-effect templates, made from the shipped effect table (game/card_effects.json): one picture per
// effect kind, carrying its UICardEffect; registered with the running engine and handed to the board's
// effect manager.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/cards/UICardEffectManager.h"

namespace Moonfield {

class UICardEffectTemplates {
public:
    static constexpr const char* EFFECT_TABLE = "game/card_effects.json";

    // Template names by kind, in the table's order.
    std::vector<std::pair<UICardEffectManager::TYPE, std::string>> m_lstTemplates;

    // Reads the table and registers every template with the running engine; none (with an error log) when
    // the table is missing or malformed, names an unknown kind, or no engine runs.
    static std::optional<UICardEffectTemplates> Load(const std::string& table = EFFECT_TABLE);
    // Gives the manager every template of the table.
    void Assign(UICardEffectManager& manager) const;
};

}  // namespace Moonfield
