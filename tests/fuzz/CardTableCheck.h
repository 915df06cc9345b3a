#pragma once
// The property both card-table targets check: tables the loader accepts make the whole deck (the
// forty-eight cards, four of each month 1-12, no card twice), the bomb placeholder, and bonus cards that
// are neither repeated nor cards of the deck.
#include <map>
#include <set>

#include "game/cards/CardTemplates.h"
#include "game/defines/Defines.h"
#include "tests/fuzz/FuzzInput.h"

namespace fuzz {

inline void CheckCardTables(const Moonfield::CardTemplates& templates) {
    std::set<int> ids;
    std::map<int, int> perMonth;
    for (const auto& card : templates.m_lstCardTemplates) {
        Check(card != nullptr, "every card has its template");
        Check(card->number() >= 1 && card->number() <= 12, "every card is of a month 1-12");
        Check(ids.insert(card->ID()).second, "no card is there twice");
        ++perMonth[card->number()];
    }
    Check(ids.size() == 48, "the deck has forty-eight cards");
    for (const auto& [month, count] : perMonth) Check(count == 4, "every month has four cards");
    Check(templates.m_templateBombCard != nullptr, "the bomb placeholder is there");
    for (const auto& bonus : templates.m_lstBonusCardTemplates) {
        Check(bonus != nullptr, "every bonus card has its template");
        Check(ids.insert(bonus->ID()).second, "no bonus card repeats a card");
    }
}

}  // namespace fuzz
