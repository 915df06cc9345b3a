// One turn of a seat: the throw (bombs, bonus cards, bomb placeholders), the flip, kiss, double and ppeok,
// the captures with their choices, the junk steals and the clean board.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/routines/SequenceHost.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "game/board/CardGroup.h"
#include "game/board/CardOpenSpace.h"
#include "game/board/PlayBoard.h"
#include "game/board/UserHand.h"
#include "game/cards/Card.h"
#include "game/cards/CardDeck.h"
#include "game/cards/CardExtension.h"
#include "game/cards/UICardEffectManager.h"
#include "game/defines/Defines.h"
#include "game/play/PlayManager.h"
#include "game/scoring/UserDeck.h"
#include "game/sound/SoundManager.h"

namespace Moonfield {

namespace {

using CardRef = engine::Ref<Card>;
using CardRefs = std::vector<CardRef>;
using EffectType = UICardEffectManager::TYPE;

constexpr int JOKER = Defines::Card::Number::JOKER;
constexpr int BOMB = Defines::Card::Number::BOMB;

// Names the shared pause once so that the turn code below can await a number of seconds directly.
engine::Routine Wait(float fSeconds) {
    return Zendra::SequenceHost::CoWaitForSeconds(fSeconds);
}

// Steps every flight once per frame until all have landed.
engine::Routine CoStepAll(std::shared_ptr<std::vector<engine::Routine>> flights) {
    // The first pass runs before any yield, so flights that are already over cost no extra frame.
    // The shared pointer is a parameter of the coroutine and keeps the list alive across its
    // suspensions.
    bool running = true;
    while (running) {
        running = false;
        // MoveNext stands on the left of the || on purpose: the other way round, the first flight
        // still running would short-circuit the test and the flights after it would stand still
        // for that frame.
        for (engine::Routine& flight : *flights) running = flight.MoveNext() || running;
        if (running) co_yield nullptr;
    }
}

// Sends captured or stolen cards into `deck`, one every `fGap` seconds with the flights stepped together,
// and waits until all have landed. `release` takes each card off where it lies.
template <class Release>
engine::Routine CoFlyInto(engine::Ref<UserDeck> deck, CardRefs cards, float fGap, float fDuration,
                          Release release) {
    // The list is shared with CoStepAll, which finishes the same flights once the last card has
    // left.
    auto flights = std::make_shared<std::vector<engine::Routine>>();
    for (const CardRef& card : cards) {
        // A card destroyed while it waited for its start is passed over. Once the pile is gone,
        // the remaining cards are skipped and stay where they lie.
        if (!deck || !card) continue;
        // The card must come off its old place before its flight into the pile is created, or two
        // owners would hold it at once.
        release(card.get());
        flights->push_back(deck->CoRecvCard(card.get(), fDuration));
        const double end = engine::Time::timeAsDouble() + fGap;
        // The flights are stepped at least once before the gap is tested. With a gap of 0 every
        // card leaves in the same frame; with 0.2 seconds three cards leave at about 0, 0.2 and
        // 0.4, and the gap after the last one is still waited out.
        do {
            for (engine::Routine& flight : *flights) flight.MoveNext();
            if (engine::Time::timeAsDouble() >= end) break;
            co_yield nullptr;
        } while (true);
    }
    co_await CoStepAll(flights);
}

}  // namespace

void PlayBoard::SetCardEffectManager(UICardEffectManager* manager) {
    m_cardEffectManager = manager;
}

void PlayBoard::ThrowCard(Card* card) {
    // Only the mover's own card, once per turn: a second request (a double touch, a late answer) is
    // refused rather than starting a second card play.
    const STATUS status = currentStatus.value();
    if (status != STATUS::PLAYER_TURN && status != STATUS::ENEMY_TURN) return;
    UserHand* hand = s_currentPlayer.hand();
    // m_bWaitingTurn says the turn is still open, m_bThrowing that its card play already runs. The
    // hand test also turns away a card of the other seat or one that has already left the hand.
    if (!m_bWaitingTurn || m_bThrowing || !hand || !hand->IsInHand(card)) return;
    EndWaitForThrow();
    // Set before the routine starts, because CoThrowTurn clears it itself when it ends early;
    // setting it afterwards could overwrite that and block the rest of the turn.
    m_bThrowing = true;
    KeepLive(m_lstCardPlays, StartCoroutine(CoThrowTurn(s_currentPlayer.deck(), card)));
}

// Plays the whole turn in order: the throw, the flip, the kiss, double or ppeok check, then the
// captures. The inner lambda captures nothing and takes everything as parameters, because a
// coroutine copies its parameters into its frame while a lambda's captures would die with the
// temporary lambda. The Ref parameters read as empty once their object is destroyed, hence the
// tests after the waits.
engine::Routine PlayBoard::CoThrowTurn(UserDeck* userDeck, Card* userCard) {
    return [](engine::Ref<PlayBoard> self, engine::Ref<UserDeck> deck, CardRef card,
              int handId) -> engine::Routine {
        co_await WhileOnHand(self.get(), handId);
        // A missing pile or hand leaves the turn open.
        engine::Ref<UserHand> hand = deck ? deck->hand() : nullptr;
        if (!deck || !hand) {
            // Only the running mark is dropped; m_bWaitingTurn stays set, so ThrowCard can accept
            // another card for this turn.
            self->m_bThrowing = false;
            co_return;
        }
        const PlaySpeed speed = currentSpeed();
        const bool human = deck->isPlayer();
        hand->HideHand();
        // The cards that will each try a capture at the end of the turn. It is shared because
        // CoProcessKissDoubleShit edits it: a flipped card of another month is added, and a ppeok
        // removes the thrown card.
        auto thrown = std::make_shared<CardRefs>();
        // Stays empty unless the card went to a floor space; the flip reads it to decide where a
        // bonus card goes.
        engine::Ref<CardOpenSpace> thrownSpace;
        if (card) {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayThrowHand();
            // A placeholder only leaves the hand and is destroyed. Nothing enters the thrown list,
            // so this turn can capture with the flipped card alone.
            if (card->number() == BOMB) {
                hand->ThrowCard(card.get(), nullptr);
                if (engine::Engine* running = engine::Engine::Current()) running->Destroy(card->entity());
            } else if (card->number() == JOKER) {
                // A bonus card from the hand goes to the mover's own pile, is replaced from the
                // draw pile, and lets the same seat throw again without a flip.
                card->setIsOpened(true);
                hand->ThrowCard(card.get(), self->transform());
                if (CardDeck* pile = self->cardDeck()) {
                    co_await CoOpenCard(card.get(), pile->openTransform(), speed.cardMoveDuration,
                                        speed.cardOpenChecking, 1.0f);
                }
                co_await engine::CheckGuard();
                if (!deck) co_return;
                co_await deck->CoRecvCard(card.get(), speed.cardMoveSlowDuration);
                if (!hand) co_return;
                CardRef replacement = self->PopCard();
                if (replacement) {
                    hand->RecieveCard(replacement.get(), speed.cardMoveSlowDuration);
                    // Waits until the replacement has arrived in the hand. If its flight stops
                    // without the hand holding it, it is added directly; otherwise this loop would
                    // never end.
                    while (replacement && hand && !hand->IsInHand(replacement.get())) {
                        if (!replacement->isMoving()) {
                            hand->AddCard(replacement.get());
                            break;
                        }
                        co_yield nullptr;
                    }
                }
                co_await engine::CheckGuard();
                if (!deck) co_return;
                if (PlayManager::stealOnBonusPee.Value()) {
                    co_await self->CoStealPee(deck.get(), 1);
                }
                co_await Wait(speed.cardOpenChecking);
                if (!hand) co_return;
                // With the pile empty and nothing left in the hand the seat cannot move again: the turn
                // closes like one without a flip.
                if (hand->cardCount() > 0) {
                    // The mark must be dropped before the request, since ThrowCard refuses every
                    // card while it is set. m_bWaitingTurn stays true: the turn is not over, it
                    // only asks for another throw.
                    self->m_bThrowing = false;
                    PlayManager::ReqProcessTurn();
                    co_return;
                }
            } else if ((thrownSpace = self->GetSpace(card->number(), true))) {
                thrown->push_back(card);
                float openCheck = speed.cardOpenChecking;
                // A bomb sends the other cards of the month to the space first and the chosen card
                // last. They are not added to the thrown list: with four of the month on the
                // space, the chosen card's capture takes the whole stack.
                if (card->guideState() == Card::GUIDE_STATE::BOMB) {
                    // The matching cards are copied out first, because each throw changes the
                    // hand's own list.
                    CardRefs others;
                    for (Card* held : hand->cards())
                        if (held != card.get() && held->number() == card->number()) others.emplace_back(held);
                    for (const CardRef& other : others) {
                        if (!other || !hand || !thrownSpace) continue;
                        other->setIsOpened(true);
                        hand->ThrowCard(other.get(), self->transform());
                        co_await self->CoThrowCard(other.get(), thrownSpace.get(), openCheck, 0.0f, false);
                        if (!hand) co_return;
                        // Each extra card is replaced by a placeholder, which keeps the number of
                        // throws up. A hand of 7 with three of the month loses two and gains two,
                        // then throws the chosen card and holds 6.
                        if (Card* placeholder = self->PopBombCard()) hand->AddCard(placeholder);
                        // Only the first card of the bomb gets the opening pause; the others and
                        // the chosen card follow with 0.
                        openCheck = 0.0f;
                    }
                    if (!thrownSpace || !deck) co_return;
                    // The mark without an owner makes the later capture of this space steal junk,
                    // through the same check in CoTakeCard that pays for a ppeok.
                    thrownSpace->SetShit(nullptr);
                    deck->Bomb();
                }
                if (!card || !hand || !thrownSpace) co_return;
                card->setIsOpened(true);
                hand->ThrowCard(card.get(), self->transform());
                // Read after the card has left the hand, so a count of 0 means this was the
                // human's last card, which flies in slow motion.
                const bool slow = human && hand->cardCount() == 0;
                co_await self->CoThrowCard(card.get(), thrownSpace.get(), openCheck, speed.cardLandChecking,
                                           slow);
                if (!thrownSpace) co_return;
                // This only shows the effect for taking back one's own ppeok; the junk is stolen
                // later, when CoTakeCard captures the space.
                if (thrownSpace->IsSelfShit(deck)) {
                    co_await self->CoPlayCardEffect(card.get(), static_cast<int>(EffectType::GET_SELF_SHIT),
                                                    speed.cardEffectDuration);
                }
            }
            // A card with no space to go to stays in the hand and captures nothing; the turn flips.
        }
        // Flips until a regular card turns up or the pile runs out. A bonus card is dealt with and
        // another card is flipped in its place, so one turn may flip several.
        for (;;) {
            co_await engine::CheckGuard();
            CardRef flipped = self->PopCard();
            if (!flipped) break;
            flipped->setIsOpened(true);
            if (CardDeck* pile = self->cardDeck()) {
                const bool last = human && hand && hand->cardCount() == 0;
                co_await CoOpenCard(flipped.get(), pile->openTransform(), speed.cardMoveDuration,
                                    speed.cardOpenChecking,
                                    last ? Defines::Time::LAST_CARD_SLOW_RATIO : 1.0f);
            }
            co_await engine::CheckGuard();
            if (!flipped || !deck) co_return;
            if (flipped->isBonusPee()) {
                // After a throw to the floor, a bonus card joins that space and its steal is put
                // off: the mark is paid when the space is captured. Without such a space it goes
                // straight to the mover's pile and steals one at once.
                if (thrownSpace) {
                    co_await self->CoSetCard(flipped.get(), thrownSpace.get(), speed.cardMoveFastDuration,
                                             speed.cardLandChecking);
                    if (thrownSpace && PlayManager::stealOnBonusPee.Value()) thrownSpace->SetShit(nullptr);
                } else {
                    co_await deck->CoRecvCard(flipped.get(), speed.cardMoveSlowDuration);
                    if (deck && PlayManager::stealOnBonusPee.Value()) {
                        co_await self->CoStealPee(deck.get(), 1);
                    }
                }
                continue;
            }
            // With no space found, CoSetCard ends at once and the card is still handed on to the
            // check below.
            co_await self->CoSetCard(flipped.get(), self->GetSpace(flipped->number(), true),
                                     speed.cardMoveFastDuration, speed.cardLandChecking);
            if (!flipped) co_return;
            co_await self->CoProcessKissDoubleShit(deck.get(), flipped.get(), thrown);
            break;
        }
        co_await engine::CheckGuard();
        // The list is read only now, after the flip may have changed it, and is passed as a copy.
        co_await self->CoTakeCards(deck.get(), *thrown);
        // Both flags fall only after the captures and steals have finished, so the turn does not
        // count as played while cards are still in flight.
        self->m_bThrowing = false;
        self->m_bWaitingTurn = false;
    }(this, userDeck, userCard, m_iHandId);
}

// Flies a card from the hand to its space, with the hit sound from the flight's callback, then
// plays the landing effect. The callback holds a Ref to the space and tests it, as the space may
// be destroyed during the flight.
engine::Routine PlayBoard::CoThrowCard(Card* card, CardOpenSpace* newSpace, float fOpenDuration,
                                       float fLandDuration, bool bSlow) {
    return [](engine::Ref<PlayBoard> self, CardRef card, engine::Ref<CardOpenSpace> space,
              float fOpenDuration, float fLandDuration, bool bSlow) -> engine::Routine {
        if (!self || !card || !space) co_return;
        {
            engine::Routine flown = space->CoThrowCard(
                card.get(), fOpenDuration,
                [space] {
                    if (space) space->PlayHitSound();
                },
                bSlow ? Defines::Time::LAST_CARD_SLOW_RATIO : 1.0f);
            // The inner block destroys the finished flight, with the callback it holds, before the
            // landing effect starts.
            co_await flown;
        }
        if (!self || !card) co_return;
        co_await self->CoPlayCardEffect(card.get(), static_cast<int>(EffectType::LANDING), fLandDuration);
    }(this, card, newSpace, fOpenDuration, fLandDuration, bSlow);
}

// The counterpart of CoThrowCard for a flipped card: it has no opening pause or slow motion. A
// missing card or space ends it without sound, effect or wait.
engine::Routine PlayBoard::CoSetCard(Card* card, CardOpenSpace* newSpace, float fDuration,
                                     float fLandDuration) {
    return [](engine::Ref<PlayBoard> self, CardRef card, engine::Ref<CardOpenSpace> space, float fDuration,
              float fLandDuration) -> engine::Routine {
        if (!self || !card || !space) co_return;
        {
            engine::Routine set = space->CoSetCard(card.get(), fDuration, true, [space] {
                if (space) space->PlayHitSound();
            });
            co_await set;
        }
        if (!self || !card) co_return;
        co_await self->CoPlayCardEffect(card.get(), static_cast<int>(EffectType::LANDING), fLandDuration);
    }(this, card, newSpace, fDuration, fLandDuration);
}

// The effect type travels as an int because the header only forward-declares UICardEffectManager,
// and a nested enum cannot be named through an incomplete class.
engine::Routine PlayBoard::CoPlayCardEffect(Card* newCard, int iEffectType, float fDuration) {
    engine::Routine effect;
    if (UICardEffectManager* manager = m_cardEffectManager.get())
        effect = manager->PlayEffect(newCard, static_cast<EffectType>(iEffectType), fDuration);
    // Without a manager, or when it returns no routine, a plain pause of the same length takes the
    // effect's place, so callers can always await the result.
    if (!effect.valid()) effect = Wait(fDuration);
    return effect;
}

// Judges the flipped card by whether it shares the month of a thrown card and by how many cards
// then lie on its space. It changes the thrown list and the space's mark, which CoTakeCards acts
// on afterwards.
engine::Routine PlayBoard::CoProcessKissDoubleShit(UserDeck* userDeck, Card* openCard,
                                                   std::shared_ptr<CardRefs> lstThrowenCards) {
    return [](engine::Ref<PlayBoard> self, engine::Ref<UserDeck> deck, CardRef open,
              std::shared_ptr<CardRefs> thrown, int handId) -> engine::Routine {
        co_await WhileOnHand(self.get(), handId);
        if (!open) co_return;
        const PlaySpeed speed = currentSpeed();
        // Clears any answer still awaited from an earlier ppeok, so that the wait below depends on
        // this one alone.
        self->m_bWaitingConfirm = false;
        auto matched = std::find_if(thrown->begin(), thrown->end(),
                                    [&](const CardRef& c) { return c && c->number() == open->number(); });
        engine::Ref<CardOpenSpace> space = self->GetSpace(open->number(), false);
        auto play = [&](EffectType type) {
            return self->CoPlayCardEffect(open.get(), static_cast<int>(type), speed.cardEffectDuration);
        };
        engine::Routine step;
        if (matched == thrown->end()) {
            // A flip of another month captures for itself, after the thrown card. In the matching
            // case it is not added, because the thrown card's capture looks at the same space.
            thrown->push_back(open);
            step = space && space->IsSelfShit(deck) ? play(EffectType::GET_SELF_SHIT)
                                                    : Wait(speed.cardLandChecking);
        } else if (!space) {
            step = Wait(speed.cardLandChecking);
        } else {
            switch (space->cardNoCount()) {
                // Two cards: the throw landed on an empty space and the flip paired it. The thrown
                // card stays in the list and captures both, and the mark adds a steal if the rule
                // is on.
                case 2:
                    if (PlayManager::stealOnKiss.Value()) space->SetShit(nullptr);
                    step = play(EffectType::KISS);
                    break;
                case 3:
                    if (!deck) {
                        step = Wait(speed.cardLandChecking);
                        break;
                    }
                    // Three cards: the throw matched one floor card and the flip made it a ppeok.
                    // The space is marked with its maker, and the thrown card leaves the list, so
                    // this turn captures nothing there and the stack stays on the floor.
                    space->SetShit(deck);
                    thrown->erase(matched);
                    deck->shitCount().setValue(deck->shitCountValue() + 1);
                    co_await play(EffectType::SHIT);
                    if (!deck) co_return;
                    // The first round is tested before the count, so a ppeok there is paid as a
                    // first-round one. Later, a count going from 2 to 3 asks for the three-ppeok
                    // payment instead.
                    if (self->m_iRoundNo == 1) {
                        // Set before the request, because the answer can come inside the call:
                        // FirstShit clears the flag at once when nobody listens. Setting it
                        // afterwards would leave the loop below waiting for an answer already
                        // given.
                        self->m_bWaitingConfirm = true;
                        PlayManager::ReqFirstShit();
                    } else if (deck->shitCountValue() >= 3) {
                        self->m_bWaitingConfirm = true;
                        PlayManager::ReqThreeShit();
                    }
                    while (self->m_bWaitingConfirm) co_yield nullptr;
                    co_return;
                // Four cards: two lay on the floor, and the throw and the flip complete the month.
                // The thrown card's capture takes them all.
                case 4:
                    if (PlayManager::stealOnDouble.Value()) space->SetShit(nullptr);
                    step = play(EffectType::DOUBLE);
                    break;
                default:
                    step = Wait(speed.cardLandChecking);
                    break;
            }
        }
        co_await step;
    }(this, userDeck, openCard, std::move(lstThrowenCards), m_iHandId);
}

// Captures run one after another, because the card choice is kept in statics that a second capture
// would overwrite. After a ppeok the list is empty and the routine ends before the clean board
// check.
engine::Routine PlayBoard::CoTakeCards(UserDeck* userDeck, CardRefs lstThrowenCards) {
    return [](engine::Ref<PlayBoard> self, engine::Ref<UserDeck> deck, CardRefs thrown,
              int handId) -> engine::Routine {
        co_await WhileOnHand(self.get(), handId);
        if (thrown.empty()) co_return;
        for (const CardRef& card : thrown) {
            co_await self->CoTakeCard(deck.get(), card.get());
        }
        UserHand* hand = deck ? deck->hand() : nullptr;
        // An empty floor earns nothing on the mover's last card, when the hand is already empty.
        if (!self->isCleanBoard() || !hand || hand->cardCount() == 0) co_return;
        onCleanBoard.Call();
        co_await engine::CheckGuard();
        if (!deck) co_return;
        if (PlayManager::stealOnClean.Value()) {
            co_await self->CoStealPee(deck.get(), 1);
        }
        co_await Wait(currentSpeed().cardLandChecking);
    }(this, userDeck, std::move(lstThrowenCards), m_iHandId);
}

// Captures with one card: settles which cards of its space are taken, settles the kind of any
// double-use card, flies them to the pile, and last pays the steal the space is marked for.
engine::Routine PlayBoard::CoTakeCard(UserDeck* userDeck, Card* throwenCard) {
    return [](engine::Ref<PlayBoard> self, engine::Ref<UserDeck> deck, CardRef card,
              int handId) -> engine::Routine {
        co_await WhileOnHand(self.get(), handId);
        if (!deck || !card) co_return;
        const int startFrame = engine::Time::frameCount();
        engine::Ref<CardOpenSpace> stack = self->GetSpace(card->number(), false);
        if (!stack) co_return;
        // Most cases are decided inside this call; when the human has to choose between two cards,
        // the wait flag stays set and the loop below holds the turn until the answer.
        ProcessCardChoice(card.get(), stack->cards());
        while (s_bWaitingCardChoice) co_yield nullptr;
        co_await engine::CheckGuard();
        if (!deck || !stack) co_return;
        // Copied out of the shared list, which the next choice clears, leaving out cards destroyed
        // meanwhile.
        CardRefs toTake;
        for (const CardRef& chosen : s_lstCardsToTake)
            if (chosen) toTake.push_back(chosen);
        // A card that found no partner and no bonus card takes nothing and stays on the floor.
        if (toTake.empty()) co_return;
        // Kinds are settled one card at a time, before any card leaves the space. The human is
        // asked, while the enemy's choice goes through the play manager.
        for (const CardRef& chosen : toTake) {
            if (!chosen || !chosen->CheckGroup()) continue;
            if (deck->isPlayer())
                onChoiceCardType.Call(chosen.get());
            else
                PlayManager::ReqSelectCardType(chosen.get());
            while (chosen && chosen->isTypeSelecting()) co_yield nullptr;
            co_await engine::CheckGuard();
            if (!deck || !stack) co_return;
        }
        const PlaySpeed speed = currentSpeed();
        {
            engine::Ref<PlayBoard> board = self;
            engine::Routine flown = CoFlyInto(
                deck, toTake, speed.cardMoveDuration, speed.cardMoveSlowDuration, [stack, board](Card* c) {
                    if (stack) stack->UnsetCard(c, board ? board->transform() : nullptr);
                });
            co_await flown;
        }
        co_await engine::CheckGuard();
        if (!deck || !stack) co_return;
        // Paid after the captured cards have landed. The score is read while the mark is still
        // there, and the mark is then cleared so that the next capture on this space does not
        // steal again.
        if (stack->isShit()) {
            const int score = stack->GetShitScore(deck);
            co_await self->CoStealPee(deck.get(), score);
            if (stack) stack->ClearShit();
        }
        // Cards that flew get a frame to settle; a capture that took no time goes on at once.
        if (engine::Time::frameCount() != startFrame) co_yield nullptr;
    }(this, userDeck, throwenCard, m_iHandId);
}

// Opens a new choice: the wait is on and the previous answer is dropped.
void PlayBoard::ClearSelectCard() {
    s_bWaitingCardChoice = true;
    s_lstCardsToTake.clear();
}

// Answers with a whole list, replacing anything chosen so far, and ends the wait.
void PlayBoard::OnSelectCards(const std::vector<Card*>& list) {
    s_lstCardsToTake.assign(list.begin(), list.end());
    s_bWaitingCardChoice = false;
}

// Adds to the cards chosen so far. A null card adds nothing but still ends the wait when bFinish
// is set.
void PlayBoard::OnSelectCard(Card* card, bool bFinish) {
    if (card) s_lstCardsToTake.emplace_back(card);
    if (bFinish) s_bWaitingCardChoice = false;
}

// Decides by the number of cards of the month on the space, the thrown card included. With 1 only
// bonus cards are taken; with 2, or 4 and more, the whole stack; with 3 the thrown card, the bonus
// cards and one of the other two.
void PlayBoard::ProcessCardChoice(Card* throwenCard, const std::vector<Card*>& listCards) {
    ClearSelectCard();
    auto takeJokers = [&] {
        for (Card* c : listCards)
            if (c && c->number() == JOKER) OnSelectCard(c, false);
    };
    const int month = throwenCard ? throwenCard->number() : 0;
    const int n =
        throwenCard
            ? static_cast<int>(std::count_if(listCards.begin(), listCards.end(),
                                             [month](const Card* c) { return c && c->number() == month; }))
            : 0;
    if (n == 2 || n >= 4) {
        OnSelectCards(listCards);
        return;
    }
    if (n != 3) {
        takeJokers();
        s_bWaitingCardChoice = false;
        return;
    }
    std::vector<Card*> candidates;
    for (Card* c : listCards)
        if (c && c != throwenCard && c->number() == month && candidates.size() < 2) candidates.push_back(c);
    // The bonus cards and the thrown card are put in before the choice, so the answer only has to
    // add the one picked card and finish.
    takeJokers();
    OnSelectCard(throwenCard, false);
    if (candidates.size() < 2) {
        for (Card* c : candidates) OnSelectCard(c, false);
        s_bWaitingCardChoice = false;
        return;
    }
    // Two junk cards need no question: the higher score is taken, 2 before 1. On equal scores the
    // second candidate is taken.
    if (candidates[0]->isPee() && candidates[1]->isPee()) {
        OnSelectCard(candidates[0]->peeScore() > candidates[1]->peeScore() ? candidates[0] : candidates[1],
                     true);
        return;
    }
    // Outside the player's turn the first candidate is taken without asking, and the wait ends
    // within this call.
    if (currentStatus.value() == STATUS::PLAYER_TURN)
        onAskCardChoice.Call(candidates);
    else
        OnSelectCard(candidates[0], true);
}

// Takes junk from the other seat's PEE_A group into this pile. GetPeeCard picks the cards for the
// score, so the score is not necessarily the number of cards moved. Without an enemy pile or such
// a group it ends at once.
engine::Routine PlayBoard::CoStealPee(UserDeck* userDeck, int iScore) {
    return [](engine::Ref<PlayBoard> self, engine::Ref<UserDeck> deck, int iScore) -> engine::Routine {
        if (!self || !deck) co_return;
        UserDeck* enemy = deck->enemyDeck();
        engine::Ref<CardGroup> group = enemy ? enemy->GetGroup(Card::TYPE::PEE_A) : nullptr;
        if (!group) co_return;
        const std::vector<Card*> groupCards = group->cards();
        const std::vector<Card*> paid = CardExtension::GetPeeCard(&groupCards, iScore);
        // Held as Refs from here on, since the flights last several frames and a card may be
        // destroyed before its turn to leave.
        const CardRefs cards(paid.begin(), paid.end());
        const PlaySpeed speed = currentSpeed();
        engine::Ref<PlayBoard> board = self;
        engine::Routine flown = CoFlyInto(deck, cards, speed.cardMoveDuration, speed.cardMoveSlowDuration,
                                          [group, board](Card* c) {
                                              if (group)
                                                  group->UnsetCard(c, board ? board->transform() : nullptr);
                                          });
        co_await flown;
    }(this, userDeck, iScore);
}

// Shows the payment and lets the turn go on once it is confirmed. With no listener nobody would
// confirm, so the wait in CoProcessKissDoubleShit is released here.
void PlayBoard::FirstShit(std::int64_t iMoney) {
    if (onFirstShit.isEmpty()) {
        m_bWaitingConfirm = false;
        return;
    }
    onFirstShit.Call(iMoney, Zendra::EventEx::On<>(this, &PlayBoard::OnConfirmFirstShit));
}

// Unlike a first-round ppeok, the confirmation of this one finishes the game, so without a
// listener the same confirmation is run directly.
void PlayBoard::ThreeShit(std::int64_t iMoney) {
    if (onThreeShit.isEmpty()) {
        OnConfirmThreeShit();
        return;
    }
    onThreeShit.Call(iMoney, Zendra::EventEx::On<>(this, &PlayBoard::OnConfirmThreeShit));
}

void PlayBoard::OnConfirmThreeShit() {
    // Releases the card play that waits on this flag before the game is asked to finish.
    m_bWaitingConfirm = false;
    PlayManager::ReqFinishGame();
}

}  // namespace Moonfield
