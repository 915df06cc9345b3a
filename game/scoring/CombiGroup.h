#pragma once
// An ordered group of rules: the first listed rule that answers gives the group's result, under that
// rule's own name and points, and the later ones are not asked.
#include <vector>

#include "game/scoring/Combination.h"

namespace Moonfield {

class CombiGroup : public Combination {
public:
    CombiGroup(std::string szName, std::vector<CombinationPtr> lstCheckers)
        : Combination(std::move(szName)), m_lstCheckers(std::move(lstCheckers)) {}

    // A group has no check of its own: only the empty name binds.
    bool BindCheck(std::string_view szCheck) override { return szCheck.empty(); }

    int score() const override { return m_combiMaden ? m_combiMaden->score() : 0; }
    CombiInfoPtr Info() const override { return m_combiMaden; }
    CombiInfoPtr GetCombiInfo(const CardList* listCards, UserDeck* enemyDeck) override;
    CombiInfoPtr Evaluate(const PileTally& pile, UserDeck* enemyDeck) override;
    const std::vector<CombinationPtr>& checkers() const { return m_lstCheckers; }

private:
    std::vector<CombinationPtr> m_lstCheckers;
    CombiInfoPtr m_combiMaden;
};

}  // namespace Moonfield
