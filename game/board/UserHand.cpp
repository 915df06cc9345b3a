/*
 * Holds one player's cards from their arrival to their throw, and shows, sizes and moves the hand.
 * A received card flies to the arrival point and joins the list only when it lands; throwing takes
 * it out again. ReadyHand prepares a turn by grouping the cards by month, setting their guides
 * and, for an open hand, enlarging and sorting it. Sibling order matters throughout: the arrival
 * point has to stay the last child, since new cards are inserted just before it.
 */
#include "game/board/UserHand.h"

#include <algorithm>

#include "core/components/TransformExtension.h"
#include "core/routines/SequenceHostExtension.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "game/board/CardOpenSpace.h"
#include "game/board/CardOpenSpaceExtension.h"
#include "game/cards/CardDeck.h"
#include "game/cards/CardExtension.h"
#include "game/scoring/UserDeck.h"

namespace Moonfield {

namespace {
constexpr int HAND_CAPACITY = Defines::Card::Count::MAX_CARD_IN_HAND;
}

// Chooses the guide from how many cards of one month are in the hand and on the floor. A weight
// that is not zero equals 4 - iHand - iFloor, the cards of a four-card month found in neither
// place: one in hand and one on the floor give 2, one in hand and an empty floor give 3.
UserHand::Hint UserHand::GetHint(int iHand, int iFloor, bool bCapturedByAnyone) {
    using S = Card::GUIDE_STATE;
    if (iHand >= 3) return iFloor == 0 ? Hint{S::SHAKE, 1, 0, 0} : Hint{S::BOMB, 0, 0, 0};
    if (iHand == 2) {
        if (iFloor >= 2) return {S::BOMB, 0, 0, 0};
        if (iFloor == 1) return {S::AVAILABLE, 0, 1, 0};
        return bCapturedByAnyone ? Hint{S::FIXED, 0, 0, 0} : Hint{S::NONE, 2, 0, 0};
    }
    if (iFloor >= 3) return {S::FIXED_AVAILABLE, 0, 0, 0};
    if (iFloor == 2) return {S::AVAILABLE, 0, 1, 0};
    if (iFloor == 1)
        return bCapturedByAnyone ? Hint{S::FIXED_AVAILABLE, 0, 0, 0} : Hint{S::AVAILABLE, 0, 0, 2};
    return {S::NONE, 3, 0, 0};
}

// Multiplies the weight's share of the hidden cards by the pile's share of them. Weight 2 with 10
// cards in the pile and 10 in the enemy's hand gives 2/20 * 10/20 = 0.05. The early return for an
// empty pile also keeps the divisor from being zero.
float UserHand::GetOdds(int iWeight, int iPileCount, int iEnemyHandCount) {
    if (iPileCount <= 0) return 0.0f;
    const float t = static_cast<float>(iPileCount + iEnemyHandCount);
    return static_cast<float>(iWeight) / t * static_cast<float>(iPileCount) / t;
}

void UserHand::SetLayout(Defines::Card::Size::TYPE eSizeType, bool bOpen, engine::RectTransform* tranHand,
                         engine::GridLayout* gridCards, engine::RectTransform* tranTarget) {
    eType = eSizeType;
    m_bOpen = bOpen;
    m_tranHand = tranHand;
    m_gridCards = gridCards;
    m_tranTarget = tranTarget;
    m_lstCards.reserve(HAND_CAPACITY);
}

void UserHand::SetShowPositions(engine::Transform* tranDefault, engine::Vector2 offsetHide) {
    m_tranDefault = tranDefault;
    m_offsetHide = offsetHide;
}

std::vector<Card*> UserHand::cards() const {
    std::vector<Card*> result;
    result.reserve(m_lstCards.size());
    for (const engine::Ref<Card>& card : m_lstCards)
        if (card) result.push_back(card.get());
    return result;
}

bool UserHand::IsInHand(const Card* newCard) const {
    return newCard && std::any_of(m_lstCards.begin(), m_lstCards.end(),
                                  [newCard](const engine::Ref<Card>& card) { return card.get() == newCard; });
}

void UserHand::RecieveCard(Card* newCard, float fDuration) {
    if (!newCard) return;
    if (m_tranTarget) {
        engine::Ref<UserHand> self(this);
        engine::Ref<Card> card(newCard);
        // The card and the hand are held by reference and tested on landing, as either may be gone
        // by the end of the flight.
        newCard->MoveFor(m_tranTarget.get(), fDuration, [self, card] {
            if (self && card) self->AddCard(card.get());
        });
    }
    newCard->ScaleFor(eType, fDuration);
    newCard->PlayMoveSound();
}

void UserHand::AddCard(Card* newCard) {
    if (!newCard) return;
    m_lstCards.emplace_back(newCard);
    newCard->setIsOpened(m_bOpen);
    if (!m_tranHand) return;
    engine::Transform* tran = newCard->transform();
    // Counted before the card becomes a child. With five cards and the arrival point there are 6
    // children, so the card takes index 5 and pushes the arrival point to 6.
    const int siblings = m_tranHand->childCount();
    tran->SetParent(m_tranHand.get());
    engine::Vector3 local = tran->localPosition();
    local.z = 0;
    tran->setLocalPosition(local);
    // Just before the arrival point, which stays the last child.
    tran->SetSiblingIndex(siblings - 1);
    // The grid sizes the hand's cells; each card shows in its cell at the hand's kind of width over the
    // templates' (medium) width, so the closed hand's smaller cards stand apart. Set here, ending any scale
    // still on its way: one reckoned from the card's size when it set out (while the hand was resizing)
    // would leave this card another size than the rest.
    using CardSize = Defines::Card::Size;
    newCard->ScaleFor(CardSize::GetWidth(eType) / CardSize::medium, 0.0f);
}

void UserHand::ThrowCard(Card* newCard, engine::Transform* newTransform) {
    // Sweeps out empty references along with the thrown card, so a null card still tidies the
    // list.
    std::erase_if(m_lstCards,
                  [newCard](const engine::Ref<Card>& card) { return !card || card.get() == newCard; });
    if (!newCard) return;
    newCard->SetEnemyShake(false);
    OnHideCard(newCard);
    if (newTransform) newCard->transform()->SetParent(newTransform);
}

void UserHand::SortCards() {
    std::vector<Card*> sorted = cards();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Card* a, const Card* b) { return a->ID() < b->ID(); });
    // Sending each card to the end in ID order leaves the children sorted by ID. The arrival point
    // is now in front of them, hence TargetToLast below. m_lstCards itself keeps the order of
    // arrival.
    for (Card* card : sorted) card->transform()->SetAsLastSibling();
    Card::UpdateGuideSortOrders(this, sorted);
    TargetToLast();
}

void UserHand::ClearCards() {
    // The list is emptied before any card is discarded, so code reached from Discard sees an empty
    // hand and cannot disturb this loop.
    auto held = std::move(m_lstCards);
    m_lstCards.clear();
    for (const engine::Ref<Card>& card : held)
        if (card) card->Discard();
}

void UserHand::ReadyHand(const std::vector<CardOpenSpace*>& lstSpaces, UserDeck* userDeck,
                         UserDeck* enemyDeck, CardDeck* cardDeck, const Zendra::EventEx::On<Card*>& onClick) {
    // CheckCards takes the enemy's deck before the user's, the reverse of this method. Both have
    // the same type, so the compiler would not notice a swap.
    CheckCards(lstSpaces, enemyDeck, userDeck, cardDeck, onClick);
    if (!m_bOpen) return;
    ShowHand();
    SortCards();
}

void UserHand::CheckCards(const std::vector<CardOpenSpace*>& lstOpenCards, UserDeck* enemyDeck,
                          UserDeck* userDeck, CardDeck* cardDeck, const Zendra::EventEx::On<Card*>& onClick) {
    // The hand by month, months in order of first appearance, filed into the lists of the last check.
    for (std::vector<Card*>& month : m_monthCards) month.clear();
    m_monthOrder.clear();
    for (const engine::Ref<Card>& held : m_lstCards) {
        Card* card = held.get();
        if (!card) continue;
        // Comes before the bonus test, so bonus cards can be clicked too although they get no
        // month hint.
        if (!onClick.isEmpty()) OnShowCard(card, onClick);
        if (Card::IsBonusCard(card->number())) continue;
        // Month numbers start at 1 and the lists at 0. Bonus cards must be skipped before this, as
        // they belong to no month.
        std::vector<Card*>& month = m_monthCards[card->number() - 1];
        if (month.empty()) m_monthOrder.push_back(card->number());
        month.push_back(card);
    }

    const int pileCount = cardDeck ? cardDeck->remainCardCount() : 0;
    UserHand* enemyHand = enemyDeck ? enemyDeck->hand() : nullptr;
    const int enemyHandCount = enemyHand ? enemyHand->cardCount() : 0;
    for (const int number : m_monthOrder) {
        const std::vector<Card*>& monthCards = m_monthCards[number - 1];
        CardOpenSpace* space = CardOpenSpaceExtension::GetSpace(&lstOpenCards, number);
        // A month without a space on the floor counts as zero cards there.
        const int floor = space ? space->cardNoCount() : 0;
        const bool captured = (enemyDeck && enemyDeck->GetCardNoCount(number) > 0) ||
                              (userDeck && userDeck->GetCardNoCount(number) > 0);
        const Hint hint = GetHint(static_cast<int>(monthCards.size()), floor, captured);
        // All cards of a month share one state and one set of odds, so the hint is worked out once
        // per month.
        CardExtension::SetGuideState(&monthCards, hint.state, GetOdds(hint.kiss, pileCount, enemyHandCount),
                                     GetOdds(hint.dbl, pileCount, enemyHandCount),
                                     GetOdds(hint.shit, pileCount, enemyHandCount));
    }
}

void UserHand::OnShowCard(Card* newCard, const Zendra::EventEx::On<Card*>& onClick) {
    if (!newCard) return;
    newCard->ShowGuide(true);
    newCard->SetClickCallback(onClick);
}

void UserHand::OnHideCard(Card* newCard) {
    if (!newCard) return;
    newCard->ShowGuide(false);
    newCard->SetClickCallback({});
}

void UserHand::ShowHand() {
    if (!m_tranDefault) return;
    m_bShow = true;
    // Enlarges the cells without touching eType, which still holds the size that RestoreCardSize
    // returns to.
    SetCardSize(Defines::Card::Size::TYPE::LARGE, HAND_MOVE_DURATION);
    MoveHand(m_tranDefault.get(), engine::Vector3::zero(), HAND_MOVE_DURATION);
}

void UserHand::HideHand() {
    if (!m_tranDefault) return;
    m_bShow = false;
    for (Card* card : cards()) OnHideCard(card);
    RestoreCardSize(HAND_MOVE_DURATION);
    MoveHand(m_tranDefault.get(), engine::Vector3(m_offsetHide.x, m_offsetHide.y, 0), HAND_MOVE_DURATION);
}

void UserHand::RestoreCardSize(float fDuration) {
    SetCardSize(eType, fDuration);
    TargetToLast();
}

void UserHand::SetCardSize(Defines::Card::Size::TYPE eSizeType, float fDuration) {
    const engine::Vector2 targetSize = m_tranTarget ? m_tranTarget->sizeDelta() : engine::Vector2::zero();
    // Resizing and moving run on separate hosts, so ShowHand and HideHand can start both together
    // and a new resize stops only the previous one.
    Zendra::SequenceHost* host = Zendra::SequenceHostExtension::SafeSequenceHost(this, m_coScale);
    host->StopCo(false);
    host->StartCo(CoCardSize(Defines::Card::Size::GetSize(eSizeType, targetSize), fDuration));
}

// Eases the grid's cell size towards destSize, starting from whatever size it has now, so a resize
// cut short by another continues without a jump. Progress comes from the clock and not from a
// frame count: going from width 60 to 80 in 0.2 seconds, the width is 65 after 0.05 seconds at any
// frame rate.
engine::Routine UserHand::CoCardSize(engine::Vector2 destSize, float fDuration) {
    engine::Ref<engine::GridLayout> grid = m_gridCards;
    if (!grid) co_return;
    // Written as a negation so that NaN also takes this branch; it keeps zero out of the division
    // below.
    if (!(fDuration > 0.0f)) {
        grid->setCellSize(destSize);
        co_return;
    }
    const engine::Vector2 startSize = grid->cellSize();
    const double start = engine::Time::timeAsDouble();
    co_yield nullptr;
    // The grid is tested again after every yield because it can be destroyed between frames.
    while (grid) {
        const double elapsed = engine::Time::timeAsDouble() - start;
        if (elapsed >= fDuration) break;
        grid->setCellSize(
            engine::Vector2::Lerp(startSize, destSize, static_cast<float>(elapsed / fDuration)));
        co_yield nullptr;
    }
    // The loop ends before reaching the full ratio, so the exact final size is set here.
    if (grid) grid->setCellSize(destSize);
}

void UserHand::MoveHand(engine::Transform* destTran, engine::Vector3 offset, float fDuration) {
    Zendra::SequenceHost* host = Zendra::SequenceHostExtension::SafeSequenceHost(this, m_coMove);
    // Stops the earlier move first, so that a show and a hide in quick succession do not both
    // drive the hand's position.
    host->StopCo(false);
    host->StartCo(Zendra::TransformExtension::CoMoveFor(transform(), destTran, fDuration, offset));
}

void UserHand::TargetToLast() {
    if (m_tranTarget) m_tranTarget->SetAsLastSibling();
}

}  // namespace Moonfield
