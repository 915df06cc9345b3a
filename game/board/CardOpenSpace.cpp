/*
 * Keeps the stack of one floor space, flies cards onto it and counts its ppeok points. A drawn
 * card passes through CoThrowCard, which holds it over the space and then hands it to CoSetCard;
 * the landing callback adds it to the stack with SetCard. Stack positions follow from the number
 * of live cards, so a flight's target is worked out before its card joins. CoMoveSpace carries a
 * whole stack over together with its ppeok state.
 */
#include "game/board/CardOpenSpace.h"

#include <algorithm>
#include <optional>

#include "core/collections/EnumerableExtensions.h"
#include "core/routines/SequenceHost.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/math/Random.h"
#include "game/board/PlaySpeedControl.h"
#include "game/sound/SoundManager.h"

namespace Moonfield {

namespace {

float CardMoveFastDuration() {
    // Looked up on each call, so a changed play speed applies from the next move.
    return PlaySpeedControl::activeSpeed().cardMoveFastDuration;
}
float CardMoveDuration() {
    return PlaySpeedControl::activeSpeed().cardMoveDuration;
}

}  // namespace

engine::Vector3 CardOpenSpace::randomSetRotation() {
    return {0, 0, engine::Random::Range(MIN_SET_ROTATION, MAX_SET_ROTATION)};
}

void CardOpenSpace::Start() {
    // Measured once, as a world-space difference. Without a throw transform the offset stays zero
    // and the drawn card is held right at its stack position.
    if (m_tranThrow) m_offsetThrow = m_tranThrow->position() - transform()->position();
}

std::vector<Card*> CardOpenSpace::cards() const {
    std::vector<Card*> result;
    result.reserve(m_lstCards.size());
    for (const engine::Ref<Card>& held : m_lstCards)
        if (held) result.push_back(held.get());
    return result;
}

// The first card still alive, oldest first; isEmpty and cardNo rest on it, so a list of dead
// references counts as empty.
Card* CardOpenSpace::card() const {
    for (const engine::Ref<Card>& held : m_lstCards)
        if (held) return held.get();
    return nullptr;
}

int CardOpenSpace::cardNo() const {
    const Card* first = card();
    return first ? first->number() : 0;
}

// Two month cards and one bonus card give 2 here, but 3 from cardCount().
int CardOpenSpace::cardNoCount() const {
    return static_cast<int>(
        std::count_if(m_lstCards.begin(), m_lstCards.end(),
                      [](const engine::Ref<Card>& held) { return held && !held->isBonusPee(); }));
}

int CardOpenSpace::cardCount() const {
    return static_cast<int>(std::count_if(m_lstCards.begin(), m_lstCards.end(),
                                          [](const engine::Ref<Card>& held) { return held; }));
}

void CardOpenSpace::SetCard(Card* card) {
    if (!card) return;
    m_lstCards.push_back(card);
    // Under the spaces' common parent, last, so later cards draw above earlier ones on every space.
    card->transform()->SetParent(transform()->parent());
    card->transform()->SetAsLastSibling();
}

void CardOpenSpace::UnsetCard(Card* card, engine::Transform* newParent) {
    // Drops dead references along with `card`, so the indexes below match the cards really left.
    std::erase_if(m_lstCards, [card](const engine::Ref<Card>& held) { return !held || held.get() == card; });
    if (card && newParent) card->transform()->SetParent(newParent);
    // The rest close the gap. With an offset of (1, 1) and three cards, taking the first sends the
    // second to (0, 0) and the third to (1, 1).
    const std::vector<Card*> left = cards();
    for (int i = 0; i < static_cast<int>(left.size()); ++i)
        left[i]->MoveFor(transform(), GetOffset(i), CardMoveFastDuration());
}

void CardOpenSpace::ClearCards(bool bDestroy) {
    ClearShit();
    // Copied before the list is emptied, so the space no longer holds the cards when they are
    // discarded. Without `bDestroy` they live on, as CoMoveSpace needs.
    const std::vector<Card*> held = cards();
    m_lstCards.clear();
    if (bDestroy)
        for (Card* card : held) card->Discard();
}

void CardOpenSpace::ClearShit() {
    m_iShitCount = 0;
    m_deckShit = {};
}

void CardOpenSpace::SetShit(const engine::Ref<UserDeck>& deck) {
    ++m_iShitCount;
    // A null `deck` raises the counter but keeps the earlier maker.
    if (deck) m_deckShit = deck;
}

int CardOpenSpace::GetShitScore(const engine::Ref<UserDeck>& deck) const {
    // After two ppeoks, the last recorded for pile A, A claims 3 and any other pile 2.
    return m_iShitCount + (IsSelfShit(deck) ? 1 : 0);
}

bool CardOpenSpace::IsSelfShit(const engine::Ref<UserDeck>& deck) const {
    // The null test keeps an empty `deck` from matching a space that has no recorded maker.
    return deck && deck == m_deckShit;
}

engine::Vector3 CardOpenSpace::GetOffset(int iStackCount) const {
    // The first card lies at 0; with two cards held, GetOffset() gives twice the stack offset, the
    // place of the next one.
    return {m_posStackOffset.x * iStackCount, m_posStackOffset.y * iStackCount, 0};
}

void CardOpenSpace::PlayHitSound() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // Counts the landed card itself once it has joined: one card means it hit bare ground, two or
    // more that it hit another card.
    if (cardCount() < 2)
        sound->PlayHitGround();
    else
        sound->PlayHitCard();
}

engine::Routine CardOpenSpace::CoSetCard(Card* card, float fDuration, bool bRandomRotate,
                                         Zendra::EventEx::On<> onFinished) {
    return [](engine::Ref<CardOpenSpace> self, engine::Ref<Card> card, float fDuration, bool bRandomRotate,
              Zendra::EventEx::On<> onFinished) -> engine::Routine {
        if (!self || !card) co_return;
        // Decided at take-off: a card bound for an empty space lands straight, even when a tilt is
        // asked for.
        const bool tilt = bRandomRotate && !self->isEmpty();
        card->RotateFor(tilt ? randomSetRotation() : engine::Vector3::zero(), fDuration);
        // The offset is also fixed at take-off, so another card still in the air towards this
        // space is not allowed for.
        engine::Routine flight = card->CoThrowFor(self->transform(), self->GetOffset(), self->m_eDefaultSIze,
                                                  fDuration, [self, card, onFinished] {
                                                      // The card joins before `onFinished`, so the
                                                      // callback sees the new stack. The callback runs
                                                      // even if the space is gone.
                                                      if (self) self->SetCard(card.get());
                                                      onFinished();
                                                  });
        co_await flight;
    }(this, card, fDuration, bRandomRotate, std::move(onFinished));
}

engine::Routine CardOpenSpace::CoThrowCard(Card* card, float fCheckDuration, Zendra::EventEx::On<> onFinished,
                                           float fOpenSpeed) {
    return [](engine::Ref<CardOpenSpace> self, engine::Ref<Card> card, float fCheckDuration,
              Zendra::EventEx::On<> onFinished, float fOpenSpeed) -> engine::Routine {
        if (!self || !card) co_return;
        {
            // The play speed comes back to 1 also when the routine is dropped before its end.
            co_await PlaySpeedControl::CoRunAtTimeScale(fOpenSpeed,
                                                        CoHoldOver(self.get(), card.get(), fCheckDuration));
        }
        // Checked again because either object may have been destroyed while the routine was
        // suspended.
        if (!self || !card) co_return;
        co_await self->CoSetCard(card.get(), CardMoveFastDuration(), true, onFinished);
    }(this, card, fCheckDuration, std::move(onFinished), fOpenSpeed);
}

engine::Routine CardOpenSpace::CoHoldOver(CardOpenSpace* space, Card* card, float fCheckDuration) {
    return
        [](engine::Ref<CardOpenSpace> self, engine::Ref<Card> card, float fCheckDuration) -> engine::Routine {
            if (!self || !card) co_return;
            co_await card->CoThrowFor(self->transform(), self->GetOffset() + self->m_offsetThrow,
                                      self->m_eThrowSize, CardMoveDuration());
            // A card still animating is not tilted, but the pause below runs all the same.
            if (card && !card->isAnimating()) card->RotateFor({READY_SET_ROTATION_X, 0, 0}, fCheckDuration);
            co_await Zendra::SequenceHost::CoWaitForSeconds(fCheckDuration);
        }(space, card, fCheckDuration);
}

engine::Routine CardOpenSpace::CoMoveSpace(CardOpenSpace* fromSpace, float fMoveDuration) {
    return [](engine::Ref<CardOpenSpace> self, engine::Ref<CardOpenSpace> from,
              float fMoveDuration) -> engine::Routine {
        if (!self || !from) co_return;
        std::vector<engine::Routine> moves;
        // Taken once, before any card lands. Moving cards join only on landing, so plain
        // GetOffset() would send them all to one place; with 1 card lying here, two arrivals get
        // places 1 and 2.
        const int already = static_cast<int>(self->cards().size());
        const std::vector<Card*> moving = from->cards();
        for (int k = 0; k < static_cast<int>(moving.size()); ++k) {
            engine::Ref<Card> card(moving[k]);
            moves.push_back(moving[k]->CoThrowFor(self->transform(), self->GetOffset(k + already),
                                                  self->m_eDefaultSIze, fMoveDuration, [self, card] {
                                                      if (self && card) self->SetCard(card.get());
                                                  }));
        }
        // The ppeok state replaces this space's own rather than adding to it, and must be copied
        // before ClearCards wipes it at the source.
        self->m_iShitCount = from->m_iShitCount;
        self->m_deckShit = from->m_deckShit;
        // false leaves the cards alive, since they are now on their way to this space.
        from->ClearCards(false);
        std::vector<engine::Routine*> steps;
        // Pointers are taken only once `moves` is complete, because a growing vector would move
        // its elements; `moves` itself stays in the frame during the wait.
        for (engine::Routine& move : moves) steps.push_back(&move);
        co_await Zendra::EnumerableExtensions::CoWaitEnumerators(&steps);
    }(this, fromSpace, fMoveDuration);
}

}  // namespace Moonfield
