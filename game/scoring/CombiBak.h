#pragma once
// A penalty rule: the pile is exposed to a multiplier when it loses, for too little junk or an empty
// group, but only while the opponent scores with one of the linked rules.
#include <vector>

#include "core/events/EventEx.h"
#include "game/scoring/Combination.h"
#include "game/scoring/RecentInfos.h"

namespace Moonfield {

class CombiBak : public Combination {
public:
    // Below this junk value a pile is exposed to the junk penalty.
    static constexpr int PEE_BAK_MIN_SCORE = 8;

    CombiBak(std::string szName, std::vector<CombinationPtr> lstEnemyCombination,
             int iBakMultiplier = CombiBakInfo::DEFAULT_BAK_MULTIPLIER)
        : Combination(std::move(szName)),
          m_lstEnemyCombination(std::move(lstEnemyCombination)),
          m_iBakMultiplier(iBakMultiplier) {}

    bool BindCheck(std::string_view szCheck) override;

    void CheckPeeBak(const CardList* lstCards, UserDeck* enemyDeck);
    void CheckBak(const CardList* lstCards, UserDeck* enemyDeck);
    // Some listed rule's current result in the pile exists and has points.
    static bool CheckCombination(const std::vector<CombinationPtr>* lstCombination, const UserDeck* userDeck);

    int score() const override { return 0; }
    int bakMultiplier() const { return m_iBakMultiplier; }
    bool isMade() const { return m_bMade; }
    const std::vector<CombinationPtr>& enemyCombinations() const { return m_lstEnemyCombination; }
    // A penalty result when made, else none.
    CombiInfoPtr Info() const override;
    CombiInfoPtr GetCombiInfo(const CardList* listCards, UserDeck* enemyDeck) override;
    CombiInfoPtr Evaluate(const PileTally& pile, UserDeck* enemyDeck) override;

private:
    enum class Check { NONE, PEE, EMPTY };

    // Made, with `iRemain` to go, while the opponent scores with a linked rule.
    void JudgeExposed(UserDeck* enemyDeck, int iRemain);

    std::vector<CombinationPtr> m_lstEnemyCombination;
    Check m_eCheck = Check::NONE;
    Zendra::EventEx::On<const CardList*, UserDeck*> m_onCardListEnemy;
    int m_iBakMultiplier;
    bool m_bMade = false;
    int m_iRemainCount = 0;
    mutable RecentInfos m_recent;
};

}  // namespace Moonfield
