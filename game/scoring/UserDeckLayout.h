#pragma once
// The layout of both seats' captured piles (game/rules/deck_layout.json): the groups by kind with the
// rules of each group's scorer, and each seat's first-round rule. Building it makes the two piles, each
// group's scorer linked to the opponent's group of the same place and to the opponent's pile.
#include <optional>
#include <string>
#include <vector>

#include "game/cards/Card.h"
#include "game/scoring/CombiRound.h"
#include "game/scoring/CombinationTable.h"

namespace engine {
class Entity;
}

namespace Moonfield {

class EnemyDeck;
class PlayerDeck;

class UserDeckLayout {
public:
    static constexpr const char* LAYOUT_TABLE = "game/rules/deck_layout.json";

    struct Group {
        std::string m_szName;
        std::vector<Card::TYPE> m_lstCardType;
        std::vector<CombinationPtr> m_lstCombinations;
        std::vector<CombinationPtr> m_lstEnemyRelatedCombinations;
    };
    struct Decks {
        PlayerDeck* player = nullptr;
        EnemyDeck* enemy = nullptr;
    };

    std::vector<Group> m_lstGroups;
    std::shared_ptr<CombiRound> m_playerRound;
    std::shared_ptr<CombiRound> m_enemyRound;

    // Reads the layout against the rules; none (with an error log naming the file) when it is missing or
    // malformed, names an unknown kind or rule, lacks a seat's first-round rule, or does not put each card kind in
    // exactly one group.
    static std::optional<UserDeckLayout> Load(const CombinationTable& table,
                                              const std::string& path = LAYOUT_TABLE);
    static std::optional<UserDeckLayout> Parse(const CombinationTable& table, const std::string& text,
                                               const std::string& source);

    // Makes both piles under the given parents (none: scene roots); they start scoring when they start.
    Decks Build(engine::Entity* playerParent, engine::Entity* enemyParent) const;
};

}  // namespace Moonfield
