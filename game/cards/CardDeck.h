#pragma once
// The draw pile of the board: each hand it stacks the cards of the card templates in a shuffled order,
// reusing the cards it built for earlier hands that their holders gave back and building the rest; the deal
// and the turns draw from its top. Besides the plain shuffle it places the bonus cards where the player gets
// them, keeps them from the computer's hand, or follows a preset sequence. Every draw comes from the engine's
// shared random source, so one seed repeats a deal.
#include <memory>
#include <string>
#include <vector>

#include "core/behaviours/CachedBehaviour.h"
#include "core/events/EventExValue.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "game/cards/CardBomb.h"
#include "game/cards/CardTemplate.h"
#include "game/cards/CardTemplates.h"
#include "game/defines/Defines.h"

namespace Moonfield {

class CardDeck : public Zendra::CachedBehaviour {
public:
    using TemplateList = CardTemplates::TemplateList;

    // The next card is revealed.
    static inline Zendra::EventEx::Value<bool> isSeeThroughDeckCard{false};
    // The pile's size when it was last built; 0 after clearing.
    static inline int totalCardCount = 0;

    // The deal's positions in a shuffled list (index 0 is the top of the pile).
    static const std::vector<int> FIRST_MOVER_POSITIONS;
    static const std::vector<int> SECOND_MOVER_POSITIONS;
    static const std::vector<int> FLOOR_POSITIONS;
    static constexpr int REST_START_INDEX = 29;

    // Scene data.
    void SetTemplates(const CardTemplates& templates);
    void setOpenTransform(engine::Transform* tran) { m_tranOpenCard = tran; }
    void setStackOffset(engine::Vector3 offset) { m_posStackOffset = offset; }

    engine::Transform* openTransform();
    int remainCardCount() const { return static_cast<int>(m_stackShuffled.size()); }
    // The first n bonus templates, n the smaller of the stored count and the templates there are; empty
    // when n is 0 or less.
    TemplateList bonusCardTemplates() const;

    // Gives every card of the pile back to the spare ones.
    void ClearCards();
    // Takes back a card this pile built, as a new card (Card::Reuse) among the spare ones, to be stacked
    // again by the next shuffle. False, the card untouched, when it is not the pile's or the pile is going.
    bool TakeBack(Card* card);
    int spareCardCount() const;
    engine::Vector3 GetCardLocalPosition(int iNo);

    void Shuffle();
    void ShufflePlayerAdvantage(bool bPlayerFirst, float fGrade);
    void ShuffleEnemyDisadvantage(bool bPlayerFirst);
    void Shuffle(const TemplateList& lstSequence);

    Card* PopCard();
    Card* PeekCard() const;
    Card* PopCard(const ICard* card);
    Card* PopCard(const std::vector<Card*>* lstExceptionCards);
    CardBomb* CreateBombCard();
    void SeeThrough(bool bSeeThrough);

    // Placement steps of the shuffles: k bonus cards taken at random from `addCards` into random positions
    // of `insertIndexes`, the card each displaces going to the end; and every bonus card left swapped to a
    // random index from `iStartIndex` on.
    static void InsertCard(TemplateList& oldCards, TemplateList& addCards, std::vector<int> insertIndexes,
                           int insertCount);
    static void InsertCard(TemplateList& oldCards, TemplateList& addCards, int iStartIndex);
    // The order a shuffle would build, without building it (the shuffles' placement rules, for their
    // callers and tests).
    TemplateList ShuffledPlain() const;
    TemplateList ShuffledPlayerAdvantage(bool bPlayerFirst, float fGrade) const;
    TemplateList ShuffledEnemyDisadvantage(bool bPlayerFirst) const;
    TemplateList ShuffledSequence(const TemplateList& lstSequence) const;

    // The cards from the top down.
    std::vector<Card*> cards() const;

private:
    void BuildPile(const TemplateList& ordered);
    // `spare` (a spare card of `entry`) shown again, or without one a new card; null when the template
    // builds no card.
    Card* MakeCard(const CardTemplate& entry, Card* spare);
    Card* TakeOut(std::vector<engine::Ref<Card>>::reverse_iterator fromTop);
    TemplateList RegularTemplates() const;

    Defines::Card::Size::TYPE m_eDefaultSize = Defines::Card::Size::TYPE::MEDIUM;
    engine::Vector3 m_posStackOffset{0, 1, 0};
    engine::Ref<engine::Transform> m_tranOpenCard;
    TemplateList m_lstCardTemplates;
    TemplateList m_lstBonusCardTemplates;
    std::shared_ptr<const CardTemplate> m_templateBombCard;
    std::string m_templateCardGuide;
    // The top is the back.
    std::vector<engine::Ref<Card>> m_stackShuffled;
    // Cards taken back, kept under the pile until a shuffle stacks them again; inactive while left over.
    std::vector<engine::Ref<Card>> m_lstSpare;
};

}  // namespace Moonfield
