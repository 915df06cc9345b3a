#pragma once
// The description texts of a captured pile for the pile detail panel; empty for no pile.
#include <string>

namespace Moonfield {

class UserDeck;

class UserDeckExtensions {
public:
    // The names of the pile-level results, joined by ", ".
    static std::string GetDeckCombiDescription(const UserDeck* userDeck);
    // The pile-level names, then the goes, shakes, bombs and ppeoks.
    static std::string GetExtraCombiDescription(const UserDeck* userDeck);
    // "피박(2배), ..." for every penalty result, then "고박(2배)" when the opponent may stop and this
    // seat had called go.
    static std::string GetBakDescription(const UserDeck* userDeck, bool bEnemyStoppable);
};

}  // namespace Moonfield
