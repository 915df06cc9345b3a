#pragma once
// The one-card-missing warning of a set rule: a rule asset of its own, so the warning carries its own
// name (a name equal to its set's would hide the set's "made" announcement).
#include <vector>

#include "game/scoring/Combination.h"

namespace Moonfield {

class CombiWarning : public Combination {
public:
    explicit CombiWarning(std::string szName) : Combination(std::move(szName)) {}

    bool BindCheck(std::string_view szCheck) override { return szCheck.empty(); }

    int score() const override { return 0; }
    CombiInfoPtr Info() const override;
    // A 0-point result carrying the given cards.
    CombiInfoPtr GetCombiInfo(const CardList* listCards, UserDeck* enemyDeck) override;
    // A 0-point result carrying a set known by card IDs.
    CombiInfoPtr GetCombiInfo(std::vector<int> setIDs) const;
};

}  // namespace Moonfield
