#pragma once
// A count rule: so many cards, or so many junk points, from a threshold on; one point at the threshold
// and one more for each card or junk point above it.
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Object.h"
#include "game/scoring/Combination.h"
#include "game/scoring/RecentInfos.h"

namespace Moonfield {

class CombiCount : public Combination {
public:
    CombiCount(std::string szName, int iCardCount)
        : Combination(std::move(szName)), m_iCardCount(iCardCount) {}

    bool BindCheck(std::string_view szCheck) override;

    void CheckScore(const CardList* lstCards);
    void CheckPeeScore(const CardList* lstCards);
    // The sum of the cards' junk values; 0 without a list.
    static int GetPeeScore(const CardList* lstCards);

    int score() const override { return m_iScore; }
    int remainCount() const { return m_iRemainCount; }
    // Always a count result, also at 0 points.
    CombiInfoPtr Info() const override;
    CombiInfoPtr GetCombiInfo(const CardList* listCards, UserDeck* enemyDeck) override;

private:
    void SetLastList(const CardList* lstCards);

    int m_iCardCount;
    Zendra::EventEx::On<const CardList*> m_onCardList;
    int m_iScore = 0;
    bool m_bHasList = false;
    std::vector<engine::Ref<Card>> m_lstCards;
    int m_iRemainCount = 0;
    mutable RecentInfos m_recent;
};

}  // namespace Moonfield
