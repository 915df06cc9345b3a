#pragma once
// A count rule: so many cards, or so many junk points, from a threshold on; one point at the threshold
// and one more for each card or junk point above it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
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
    // Judges by the card count or the junk value; the result of a group's cards is made once per
    // version of them.
    CombiInfoPtr Evaluate(const PileTally& pile, UserDeck* enemyDeck) override;

private:
    enum class Check { NONE, CARDS, PEE };

    void SetLastList(const CardList* lstCards);

    int m_iCardCount;
    Check m_eCheck = Check::NONE;
    Zendra::EventEx::On<const CardList*> m_onCardList;
    int m_iScore = 0;
    bool m_bHasList = false;
    std::vector<engine::Ref<Card>> m_lstCards;
    int m_iRemainCount = 0;
    mutable RecentInfos m_recent;
    // The result of the last evaluation by figures (the card list above is not kept then); none after
    // an evaluation by card list.
    CombiInfoPtr m_byFigures;
    // Results by the version of the cards they carry: both seats' groups are judged in turn.
    std::array<std::pair<std::uint64_t, CombiInfoPtr>, 4> m_byVersion{};
    std::size_t m_nextVersionSlot = 0;
};

}  // namespace Moonfield
