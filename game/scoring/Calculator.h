#pragma once
// The scorer of one captured group: keeps the current results of its rules and re-scores whenever its
// group gains or loses a card, or the opponent's matching scorer changes its results; every change is
// announced (the pile's score, the board markers and the screen effects follow it).
#include <cstdint>
#include <optional>
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/board/CardGroup.h"
#include "game/scoring/Combination.h"
#include "game/scoring/ICalculator.h"
#include "game/scoring/PileTally.h"

namespace Moonfield {

class Card;
class UserDeck;

class Calculator : public engine::Component, public ICalculator {
public:
    // After any scorer's results were rebuilt or cleared: the scorer, its results, the card whose
    // arrival caused it (none for removals, clears and re-scores caused by the opponent).
    static inline Zendra::EventEx::Type<Calculator*, const CombiInfoList&, Card*> onChangedCombiInfos;
    // During an evaluation, for each result whose name the scorer does not hold yet.
    static inline Zendra::EventEx::Type<Calculator*, CombiInfoPtr> onAddNewCombi;
    // After this scorer's results were rebuilt.
    Zendra::EventEx::Type<Calculator*> onUpdatedCombiInfo;

    // Scene data: the own rules, the rules evaluated with the opponent's pile, the opponent's group
    // whose scorer's changes re-score the latter, the opponent's pile, and the group scored (the group
    // on this entity when none is set).
    void SetCombinations(std::vector<CombinationPtr> lstCombinations,
                         std::vector<CombinationPtr> lstEnemyRelatedCombinations);
    void SetEnemy(CardGroup* enemyGroup, UserDeck* enemyDeck);
    void SetGroup(CardGroup* group) {
        m_group = group;
        m_groupAddress = group;
    }

    int score() const override { return m_iScore; }
    const CombiInfoList& combiInfos() const override { return m_lstCombiInfos; }
    std::int64_t bakMultiplier() const override { return BakMultiplierOf(m_lstCombiInfos); }
    void ClearCombies() override;
    CombiInfoPtr GetCombiInfo(const std::string& szName) const override;
    CardGroup* group() const { return m_group.get(); }
    CardGroup* enemyGroup() const { return m_enemyGroup.get(); }
    // The group's cards; none without a group.
    std::optional<CardList> cards() const;

    void OnAddCard(CardGroup* newGroup, Card* newCard);
    void OnDelCard(CardGroup* newGroup, Card* newCard);
    void OnChangedCombiInfos(Calculator* newCalculator, const CombiInfoList& newCombiInfos, Card* newCard);

protected:
    void OnDestroy() override;
    void Start() override;

private:
    using OptionalList = std::optional<CombiInfoList>;

    // Counts the group's live cards again, under a new version, when the group changed since the
    // last count or the results were cleared.
    void CountCards();
    // Evaluates `lstCombinations` on the counted cards into the scratch list.
    void CheckCombinations(const std::vector<CombinationPtr>& lstCombinations, UserDeck* enemyDeck);
    // Takes the scratch list as `old` when it says something else; whether it did.
    bool RefreshCombiInfos(OptionalList& old);
    void UpdateCombiInfos(Card* card);

    std::vector<CombinationPtr> m_lstCombinations;
    std::vector<CombinationPtr> m_lstEnemyRelatedCombinations;
    engine::Ref<CardGroup> m_enemyGroup;
    engine::Ref<UserDeck> m_enemyDeck;
    engine::Ref<CardGroup> m_group;
    int m_iScore = 0;
    CombiInfoList m_lstCombiInfos;
    OptionalList m_lstCombiBySelf = CombiInfoList();
    OptionalList m_lstCombiByEnemy = CombiInfoList();
    bool m_bSubscribed = false;
    // The group's live cards and their figures as last counted, at the group's change count.
    CardList m_cards;
    PileTally m_tally;
    std::uint64_t m_countedChanges = 0;
    // The groups' addresses, compared only: a quick test of whom an announcement concerns.
    const CardGroup* m_groupAddress = nullptr;
    const CardGroup* m_enemyGroupAddress = nullptr;
    CombiInfoList m_scratch;
};

}  // namespace Moonfield
