#pragma once
// A scoring rule: a rule asset whose name is the rule's name, evaluated with a card list and the
// opponent's pile into a fresh result or none. Each concrete rule binds its evaluation event to one of
// its own checks, named in the rule data, so the data chooses how a rule judges and the code fixes only
// the kinds of check.
#include <memory>
#include <string>
#include <string_view>

#include "game/scoring/CombiInfo.h"
#include "game/scoring/ICombination.h"
#include "game/scoring/PileTally.h"

namespace Moonfield {

class UserDeck;

class ICombiChecker {
public:
    virtual ~ICombiChecker() = default;
    // The result of the last evaluation.
    virtual CombiInfoPtr Info() const = 0;
    // Evaluates the cards (null: no list) against the opponent's pile (may be null).
    virtual CombiInfoPtr GetCombiInfo(const CardList* listCards, UserDeck* enemyDeck) = 0;
    // The same evaluation from a group's counted figures: a rule that can judge by the numbers alone
    // overrides it; the others are handed the counted cards.
    virtual CombiInfoPtr Evaluate(const PileTally& pile, UserDeck* enemyDeck) {
        return GetCombiInfo(pile.cards, enemyDeck);
    }
};

class Combination : public ICombination, public ICombiChecker {
public:
    explicit Combination(std::string szName) : m_szName(std::move(szName)) {}

    const std::string& name() const override { return m_szName; }
    int score() const override = 0;
    virtual bool isBak() const { return false; }

    // Binds the evaluation event to the check named `szCheck`; false when the rule has no such check.
    virtual bool BindCheck(std::string_view szCheck) = 0;

private:
    std::string m_szName;
};

using CombinationPtr = std::shared_ptr<Combination>;

}  // namespace Moonfield
