#pragma once
// A card-set rule: made when every card of the set (compared by ID) is held; with exactly one missing
// that the opponent has not captured, its warning rule answers instead.
#include <memory>
#include <vector>

#include "core/events/EventEx.h"
#include "game/scoring/CombiWarning.h"
#include "game/scoring/Combination.h"

namespace Moonfield {

class CombiCards : public Combination {
public:
    CombiCards(std::string szName, int iScore, std::vector<int> lstCheckIDs,
               std::shared_ptr<CombiWarning> combiWarning)
        : Combination(std::move(szName)),
          m_iScore(iScore),
          m_lstCheckIDs(std::move(lstCheckIDs)),
          m_combiWarning(std::move(combiWarning)) {
        m_bMaskOnly = !m_lstCheckIDs.empty();
        for (int id : m_lstCheckIDs) {
            const int bit = PileTally::BitOf(id);
            m_checkBits.push_back(bit);
            // A set with an ID outside the mask, or one ID twice, is judged ID by ID.
            if (bit < 0 || m_checkMask.test(static_cast<std::size_t>(bit)))
                m_bMaskOnly = false;
            else
                m_checkMask.set(static_cast<std::size_t>(bit));
        }
    }

    bool BindCheck(std::string_view szCheck) override;

    // Without an opponent pile, a single missing card counts as still free: the warning stands.
    void CheckCards(const CardList* listCards, UserDeck* enemyDeck);

    int score() const override { return m_iScore; }
    bool isMade() const { return m_bMade; }
    bool isWarning() const { return m_bWarning; }
    const std::vector<int>& checkIDs() const { return m_lstCheckIDs; }
    // Made: a result without cards; warning: the warning's result carrying the whole set; else none.
    CombiInfoPtr Info() const override;
    CombiInfoPtr GetCombiInfo(const CardList* listCards, UserDeck* enemyDeck) override;
    CombiInfoPtr Evaluate(const PileTally& pile, UserDeck* enemyDeck) override;

private:
    // Judges by the set's missing cards, `held` telling whether the pile has the set's ID at an index.
    template <class Held>
    void Judge(const Held& held, UserDeck* enemyDeck);
    // The same judgement from the set's missing IDs.
    void JudgeMissing(const PileTally::IDMask& missing, UserDeck* enemyDeck);

    int m_iScore;
    std::vector<int> m_lstCheckIDs;
    // The pile-mask bits of the IDs, in the same order.
    std::vector<int> m_checkBits;
    // The set as one mask, when it holds distinct IDs that all fit the mask.
    PileTally::IDMask m_checkMask;
    bool m_bMaskOnly = false;
    Zendra::EventEx::On<const CardList*, UserDeck*> m_onCardListEnemy;
    std::shared_ptr<CombiWarning> m_combiWarning;
    bool m_bMade = false;
    bool m_bWarning = false;
    mutable CombiInfoPtr m_madeInfo;
    mutable CombiInfoPtr m_warningInfo;
};

}  // namespace Moonfield
