/*
 * Drives a hand of cards from the deal to its end. StartPlay resets the table, shuffles and starts
 * CoDistributeCard, which deals, opens and merges the floor cards and then calls StartRound. From
 * there the hand moves on through requests to PlayManager: NextTurn picks the seat, and
 * CoWaitThrow finishes that turn and asks for the next. The steps share static state such as
 * currentStatus and s_currentPlayer, while m_iHandId tells which hand a routine belongs to.
 * EndHandRoutines has to run before a new hand is set up, because it stops the old routines and
 * moves that id on.
 */
#include "game/board/PlayBoard.h"

#include <algorithm>
#include <utility>

#include "core/log/DebugEmpty.h"
#include "core/numbers/IntExtensions.h"
#include "core/routines/SequenceHost.h"
#include "core/time/TimeManager.h"
#include "engine/Engine.h"
#include "engine/math/Random.h"
#include "game/board/CardOpenSpace.h"
#include "game/board/FloorLayout.h"
#include "game/board/PlaySpeedControl.h"
#include "game/board/UserHand.h"
#include "game/cards/Card.h"
#include "game/cards/CardDeck.h"
#include "game/defines/Defines.h"
#include "game/play/GostopServiceManager.h"
#include "game/play/PlayManager.h"
#include "game/scoring/UserDeck.h"

namespace Moonfield {

namespace {

engine::Routine Wait(float fSeconds) {
    return Zendra::SequenceHost::CoWaitForSeconds(fSeconds);
}

}  // namespace

// Seats.

PlayBoard::CardPlayer::CardPlayer(UserHand* hand, UserDeck* deck) : m_hand(hand), m_deck(deck) {}

// A seat without a deck counts as not the player's, so isAutoPlay reports it as automatic.
bool PlayBoard::CardPlayer::isPlayer() const {
    return deck() && deck()->isPlayer();
}

// The board's auto-play switch matters only for the player's seat; the other seat is automatic
// whatever the switch says.
bool PlayBoard::CardPlayer::isAutoPlay() const {
    return !isPlayer() || PlayBoard::isAutoPlay();
}

void PlayBoard::CardPlayer::Initialize() const {
    if (UserHand* h = hand()) h->ClearCards();
    if (UserDeck* d = deck()) d->InitDeck();
}

// The hand reaches the opposing deck through its own deck's enemyDeck. With the hand or the deck
// gone, nothing is readied.
void PlayBoard::CardPlayer::ProcessTurn(const std::vector<CardOpenSpace*>& lstSpaces, CardDeck* cardDeck,
                                        const Zendra::EventEx::On<Card*>& onClick) const {
    UserHand* h = hand();
    UserDeck* d = deck();
    if (!h || !d) return;
    h->ReadyHand(lstSpaces, d, d->enemyDeck(), cardDeck, onClick);
}

// Derived statics.

bool PlayBoard::isPlaying() {
    const STATUS status = currentStatus.value();
    return status == STATUS::DISTRIBUTE || status == STATUS::START_ROUND || status == STATUS::PLAYER_TURN ||
           status == STATUS::ENEMY_TURN;
}

bool PlayBoard::isFinishPlay() {
    const STATUS status = currentStatus.value();
    return status == STATUS::WIN || status == STATUS::LOSE || status == STATUS::DRAW;
}

// Counts of 0, 1, 2 and 3 give 1, 2, 4 and 6; the lower bound keeps a count of 0 from giving a
// factor of 0.
int PlayBoard::CalcNagariMultiplier(int iNagariCount) {
    return std::max(1, 2 * iNagariCount);
}

// The status is tested along with the score, so a score of 150 counts only while the status is
// WIN.
bool PlayBoard::isBigWin() {
    return currentStatus.value() == STATUS::WIN && s_iLastWinScore >= 100;
}

PlaySpeed PlayBoard::currentSpeed() {
    return PlaySpeedControl::activeSpeed();
}

// One set of levels is shared by the grade and chance functions below. StartPlay refills it before
// each shuffle of its own, so all the decisions of that shuffle use the same values.
PlayBoard::ShuffleLevels& PlayBoard::shuffleLevels() {
    static ShuffleLevels levels;
    return levels;
}

// Up to advantageLevel the grade falls as progress from level 1 rises: a progress of 0.25 gives
// 0.75. Above that level it is the fixed value -1, which lies outside this scale.
float PlayBoard::AdvantageGrade(int iPlayerLevel) {
    if (iPlayerLevel > shuffleLevels().advantageLevel) return -1.0f;
    return 1.0f - Zendra::IntExtensions::GetProgress(iPlayerLevel, 1, shuffleLevels().advantageLevel);
}

// The chance stays 0 through advantageLevel and then grows with progress towards
// equalShuffleLevel, scaled by the percentage: a progress of 0.5 with a maximum of 80 percent
// gives 0.4.
float PlayBoard::EvenShuffleChance(int iPlayerLevel) {
    if (iPlayerLevel <= shuffleLevels().advantageLevel) return 0.0f;
    const float progress = Zendra::IntExtensions::GetProgress(iPlayerLevel, shuffleLevels().advantageLevel,
                                                              shuffleLevels().equalShuffleLevel);
    return progress * static_cast<float>(shuffleLevels().equalShufflePercentMax) / 100.0f;
}

// Scene data.

void PlayBoard::SetSeats(engine::Ref<UserHand> playerHand, engine::Ref<UserDeck> playerDeck,
                         engine::Ref<UserHand> enemyHand, engine::Ref<UserDeck> enemyDeck) {
    m_player = CardPlayer(playerHand.get(), playerDeck.get());
    m_enemy = CardPlayer(enemyHand.get(), enemyDeck.get());
}

void PlayBoard::SetCardDeck(CardDeck* cardDeck) {
    m_cardDeck = cardDeck;
}

CardDeck* PlayBoard::cardDeck() const {
    return m_cardDeck.get();
}

void PlayBoard::SetOpenSpaces(const std::vector<CardOpenSpace*>& spaces) {
    m_lstCardSpaces.assign(spaces.begin(), spaces.end());
}

// Null references are left out, so callers can use the pointers without a check. They are plain
// pointers, which is why CoMergeCard wraps them in references before it suspends.
std::vector<CardOpenSpace*> PlayBoard::openSpaces() const {
    std::vector<CardOpenSpace*> result;
    result.reserve(m_lstCardSpaces.size());
    for (const engine::Ref<CardOpenSpace>& space : m_lstCardSpaces)
        if (space) result.push_back(space.get());
    return result;
}

// A null reference counts as empty, and a board without any spaces is clean too.
bool PlayBoard::isCleanBoard() const {
    return std::all_of(m_lstCardSpaces.begin(), m_lstCardSpaces.end(),
                       [](const engine::Ref<CardOpenSpace>& space) { return !space || space->isEmpty(); });
}

int PlayBoard::regularSpaceCount() const {
    return static_cast<int>(
        std::count_if(m_lstCardSpaces.begin(), m_lstCardSpaces.end(),
                      [](const engine::Ref<CardOpenSpace>& s) { return s && !s->isTemporarySpace(); }));
}

bool PlayBoard::isReady() const {
    return cardDeck() && playerHand() && enemyHand() && playerDeck() && enemyDeck() &&
           regularSpaceCount() >= FloorLayout::MIN_REGULAR_SPACES;
}

int PlayBoard::GetCardNoCountInUserDeck(int iNumber) const {
    int count = 0;
    if (UserDeck* deck = playerDeck()) count += deck->GetCardNoCount(iNumber);
    if (UserDeck* deck = enemyDeck()) count += deck->GetCardNoCount(iNumber);
    return count;
}

void PlayBoard::Awake() {
    StaticBehaviour::Awake();
    // The subscription is kept in a member because OnDestroy needs it for the removal. The direct
    // call that follows covers a configuration loaded before this board subscribed.
    m_onConfigLoaded = Zendra::EventEx::On<>(&PlaySpeedControl::OnConfigLoaded);
    PlaySpeedControl::OnConfigLoaded();
    PlayManager::onConfigLoaded.Add(m_onConfigLoaded);
    // Spaces already given through SetOpenSpaces are kept; the children are searched only when
    // there are none.
    if (!m_lstCardSpaces.empty()) return;
    // The floor spaces are the board's children, in their order.
    engine::Transform* tran = transform();
    for (int i = 0; tran && i < tran->childCount(); ++i)
        if (engine::Transform* child = tran->GetChild(i))
            if (auto* space = child->GetComponent<CardOpenSpace>()) m_lstCardSpaces.emplace_back(space);
}

void PlayBoard::OnDestroy() {
    PlayManager::onConfigLoaded.Delete(m_onConfigLoaded);
    // Routines end with the component; the play scale must not outlive them.
    Zendra::TimeManager::SetTimeScale(1.0f);
    // This seat is static and would outlive the board whose hand and deck it refers to.
    s_currentPlayer = CardPlayer();
    StaticBehaviour::OnDestroy();
}

// The hand.

void PlayBoard::EndHandRoutines() {
    StopAllCoroutines();
    // Code that saved the old id before a call or a wait can now tell through IsHand that its hand
    // is over.
    ++m_iHandId;
    EndWaitForThrow();
    Zendra::TimeManager::SetTimeScale(1.0f);
    // A card popped or taken up and still flying sits under the board; left alone it would land in the
    // next hand. It goes back to its pile as a new card, or is destroyed.
    engine::Transform* tran = transform();
    // The walk goes from the last child to the first because a card may leave the child list on
    // the way. If child 3 of five leaves, child 4 moves to index 3, which has been passed already,
    // and children 0 to 2 keep their indices.
    for (int i = tran ? tran->childCount() - 1 : -1; i >= 0; --i) {
        engine::Transform* child = tran->GetChild(i);
        if (Card* card = child ? child->GetComponent<Card>() : nullptr) {
            if (!card->home()) child->SetParent(nullptr);
            card->Discard(true);
        }
    }
}

void PlayBoard::StartPlay(bool bNagari, int iSuperBet) {
    // On a board without a space for every month a card could find nowhere to land and a hand never end.
    if (!isReady()) {
        Zendra::Debug::LogErrorFormat(
            "PlayBoard: no hand starts on a board without its pile, both seats and {0} regular floor spaces "
            "(it has {1})",
            FloorLayout::MIN_REGULAR_SPACES, regularSpaceCount());
        return;
    }
    // A routine of the last hand (a parked go/stop wait, the turn that readied this hand) never resumes
    // inside this one.
    EndHandRoutines();
    isSeeThroughEnemyCards.setValue(false);
    // Nagari hands are counted in a row: a count of 2 becomes 3 when bNagari is set and falls back
    // to 0 when it is not. The super bet below is at least 1 during a hand, while ClearPlayBoard
    // leaves it at 0.
    s_iNagariCount.setValue(bNagari ? s_iNagariCount.Value() + 1 : 0);
    s_iSuperBet.setValue(std::max(1, iSuperBet));
    s_iLastWinScore = 0;
    m_iRoundNo = 0;
    m_bWaitingTurn = false;
    m_bWaitingConfirm = false;
    m_bWaitingScreenEffects = false;
    m_bThrowing = false;
    s_currentPlayer = CardPlayer();
    s_bWaitingCardChoice = false;
    s_lstCardsToTake.clear();
    currentStatus.setValue(STATUS::DISTRIBUTE);
    m_player.Initialize();
    m_enemy.Initialize();
    ClearSpaces();
    // A deal prepared in m_lstNextDeal serves one hand and is then cleared. That path skips the
    // level-based shuffle and leaves the stored shuffle levels as they were.
    if (CardDeck* deck = cardDeck(); deck && !m_lstNextDeal.empty()) {
        deck->Shuffle(m_lstNextDeal);
        m_lstNextDeal.clear();
    } else {
        shuffleLevels() = {GostopServiceManager::GetAdvantageLevel(),
                           GostopServiceManager::GetEqualShuffleLevel(),
                           GostopServiceManager::GetEqualShufflePercentMax()};
        ShuffleDeck(PlayManager::userLevel().Value(), isSuperBet());
    }
    // The id is read after EndHandRoutines has raised it. If starting the deal already led to
    // another hand, the check below keeps onStartPlay from being raised for this one.
    const int handId = m_iHandId;
    StartCoroutine(CoDistributeCard());
    if (IsHand(handId)) onStartPlay.Call();
}

// Above advantageLevel a random draw chooses between an even shuffle and an advantage shuffle of
// grade -1: with a chance of 0.4, a draw of 0.3 shuffles evenly and one of 0.7 does not. At or
// below that level no draw is made and AdvantageGrade sets the grade.
void PlayBoard::ShuffleDeck(int iPlayerLevel, bool /*bSuperBet*/) {
    CardDeck* deck = cardDeck();
    if (!deck) return;
    if (iPlayerLevel > shuffleLevels().advantageLevel) {
        if (engine::Random::value() <= EvenShuffleChance(iPlayerLevel))
            deck->Shuffle();
        else
            deck->ShufflePlayerAdvantage(m_bPlayerFirst, -1.0f);
        return;
    }
    deck->ShufflePlayerAdvantage(m_bPlayerFirst, AdvantageGrade(iPlayerLevel));
}

// Checks the player's deck and then the enemy's before asking for the turn. When a deck waits for
// a go/stop answer, the method leaves without that request, so the hand stays in START_ROUND until
// the answer moves it on.
void PlayBoard::StartRound() {
    ++m_iRoundNo;
    currentStatus.setValue(STATUS::START_ROUND);
    const int handId = m_iHandId;
    for (UserDeck* deck : {playerDeck(), enemyDeck()}) {
        if (!deck) continue;
        deck->CheckRound(this);
        // An answer given at once may already have moved the hand on.
        if (!IsHand(handId) || currentStatus.value() != STATUS::START_ROUND || deck->isWaitGoStop()) return;
    }
    PlayManager::ReqNextTurn();
}

// The status says whose turn has just ended. With the player first, the order is START_ROUND,
// PLAYER_TURN, ENEMY_TURN and then a request for a new round; with the enemy first, the two turns
// swap. In any other status, such as DISTRIBUTE or a finished hand, a late request changes
// nothing.
void PlayBoard::NextTurn() {
    switch (currentStatus.value()) {
        case STATUS::START_ROUND:
            currentStatus.setValue(m_bPlayerFirst ? STATUS::PLAYER_TURN : STATUS::ENEMY_TURN);
            StartTurn(m_bPlayerFirst ? m_player : m_enemy);
            break;
        case STATUS::PLAYER_TURN:
            if (m_bPlayerFirst) {
                currentStatus.setValue(STATUS::ENEMY_TURN);
                StartTurn(m_enemy);
            } else {
                PlayManager::ReqStartRound();
            }
            break;
        case STATUS::ENEMY_TURN:
            if (m_bPlayerFirst) {
                PlayManager::ReqStartRound();
            } else {
                currentStatus.setValue(STATUS::PLAYER_TURN);
                StartTurn(m_player);
            }
            break;
        default:
            break;
    }
}

// These flags are set before the turn is processed. Setting them afterwards would undo a play that
// ended inside the request, and CoWaitThrow would then wait on m_bWaitingTurn with nothing left to
// clear it.
void PlayBoard::InitializeTurn() {
    m_bWaitingConfirm = false;
    m_bThrowing = false;
    m_bWaitingTurn = true;
    m_bWaitingScreenEffects = false;
    s_bWaitingCardChoice = true;
}

// The caller sets the status first. An empty hand, or one without a playable card, ends in a draw,
// and m_bWaitingTurn is cleared because no play will follow. Otherwise s_currentPlayer must be set
// before the request, since ProcessTurn reads its mover from there.
void PlayBoard::StartTurn(const CardPlayer& newPlayer) {
    InitializeTurn();
    if (UserHand* hand = newPlayer.hand(); hand && hand->cardCount() == 0) {
        m_bWaitingTurn = false;
        DrawGame();
        return;
    }
    if (!CanPlayTurn(newPlayer)) {
        Zendra::Debug::LogWarning(
            "PlayBoard: no card of the mover's hand has a floor space; the hand is drawn");
        m_bWaitingTurn = false;
        DrawGame();
        return;
    }
    s_currentPlayer = newPlayer;
    const int handId = m_iHandId;
    PlayManager::ReqProcessTurn();
    // Processing the turn may have ended this hand or begun another, and a wait started then would
    // belong to the wrong one.
    if (IsHand(handId)) KeepLive(m_lstTurnWaits, StartCoroutine(CoWaitThrow()));
}

bool PlayBoard::CanPlayTurn(const CardPlayer& mover) const {
    UserHand* hand = mover.hand();
    if (!hand) return true;
    // A bomb placeholder or a bonus card leaves the hand without a space; any other card needs one.
    for (Card* card : hand->cards())
        if (card->number() == Defines::Card::Number::BOMB || card->number() == Defines::Card::Number::JOKER ||
            GetSpace(card->number(), true))
            return true;
    return false;
}

void PlayBoard::ProcessTurn() {
    // The mover is copied because s_currentPlayer is static and may change during the calls below.
    const CardPlayer mover = s_currentPlayer;
    Zendra::EventEx::On<Card*> onClick;
    // Only the player's seat gets a click handler; the enemy's hand is readied with an empty one.
    if (mover == m_player)
        onClick = Zendra::EventEx::On<Card*>([](Card* card) { PlayManager::ReqThrowCard(card); });
    mover.ProcessTurn(openSpaces(), cardDeck(), onClick);
    UserHand* hand = mover.hand();
    if (hand && mover == m_player && !mover.isAutoPlay())
        WaitForThrow(hand->cards());
    else
        EndWaitForThrow();
}

// Switching off only stores the flag, so it takes effect from the next ProcessTurn. Switching on
// while the current hand is shown closes the wait for a touch and processes the same turn again,
// this time as automatic. The flag has to be stored before that request, because ProcessTurn reads
// it.
void PlayBoard::SetAutoPlay(bool bAuto) {
    if (isAutoPlay() == bAuto) return;
    s_bAutoPlay.setValue(bAuto);
    if (!bAuto) return;
    UserHand* hand = s_currentPlayer.hand();
    if (!hand || !hand->isShow()) return;
    if (PlayBoard* board = instance()) board->EndWaitForThrow();
    PlayManager::ReqProcessTurn();
}

void PlayBoard::SeeThroughEnemyCards() {
    UserHand* hand = enemyHand();
    if (!hand) return;
    for (Card* card : hand->cards()) card->SeeThrough(true);
    isSeeThroughEnemyCards.setValue(true);
}

void PlayBoard::SeeThroughDeckCard() {
    if (CardDeck* deck = cardDeck()) deck->SeeThrough(true);
}

// This is static and also works without a board: the shared state and the time scale are reset
// even when there is no instance whose routines could be ended.
void PlayBoard::ClearPlayBoard() {
    if (PlayBoard* board = instance()) board->EndHandRoutines();
    Zendra::TimeManager::SetTimeScale(1.0f);
    currentStatus.setValue(STATUS::NONE);
    s_currentPlayer = CardPlayer();
    s_iNagariCount.setValue(0);
    s_iSuperBet.setValue(0);
    s_iLastWinScore = 0;
    s_bWaitingCardChoice = false;
    s_lstCardsToTake.clear();
    s_bAutoPlay.setValue(false);
    isSeeThroughEnemyCards.setValue(false);
}

int PlayBoard::CountLive(const std::vector<engine::RoutineHandle>& handles) {
    engine::Engine* running = engine::Engine::Current();
    if (!running) return 0;
    return static_cast<int>(std::count_if(handles.begin(), handles.end(), [running](engine::RoutineHandle h) {
        return running->routines().IsRunning(h);
    }));
}

// Finished handles are dropped at each call, so the list does not grow from turn to turn. Without
// a running engine all old handles go, and a null handle is not stored.
void PlayBoard::KeepLive(std::vector<engine::RoutineHandle>& handles, engine::RoutineHandle started) {
    engine::Engine* running = engine::Engine::Current();
    std::erase_if(handles, [running](engine::RoutineHandle h) {
        return !running || !running->routines().IsRunning(h);
    });
    if (started) handles.push_back(started);
}

// Space lookups and the pile.

// The lookups read the spaces in place: they run several times a turn, and a list built per call costs more
// than the search.
CardOpenSpace* PlayBoard::GetEmtpySpace(bool bIncludeTemporary) const {
    for (const engine::Ref<CardOpenSpace>& held : m_lstCardSpaces)
        if (CardOpenSpace* space = held.get();
            space && space->isEmpty() && (bIncludeTemporary || !space->isTemporarySpace()))
            return space;
    return nullptr;
}

// A card match wins over an empty space even when the empty one comes first in the list. Only
// after the whole list has been searched does bEmpty allow the first empty space, temporary ones
// included.
CardOpenSpace* PlayBoard::GetSpace(int iNumber, bool bEmpty) const {
    for (const engine::Ref<CardOpenSpace>& held : m_lstCardSpaces)
        if (CardOpenSpace* space = held.get(); space) {
            if (const Card* top = space->card(); top && top->number() == iNumber) return space;
        }
    return bEmpty ? GetEmtpySpace(true) : nullptr;
}

void PlayBoard::ClearSpaces() {
    for (CardOpenSpace* space : openSpaces()) space->ClearCards(true);
}

Card* PlayBoard::PopCard() {
    CardDeck* deck = cardDeck();
    Card* card = deck ? deck->PopCard() : nullptr;
    // The popped card becomes a child of the board, and this is how EndHandRoutines finds it if
    // the hand ends while it is in flight.
    if (card) card->transform()->SetParent(transform());
    return card;
}

Card* PlayBoard::PopBombCard() {
    CardDeck* deck = cardDeck();
    return deck ? deck->CreateBombCard() : nullptr;
}

// The deal.

engine::Routine PlayBoard::CoDistributeCard() {
    // The lambda captures nothing and takes its values as parameters, because parameters are
    // copied into the coroutine frame while captures would die with the temporary lambda. The hand
    // id is thus the one current when the routine was created. The other routines here follow the
    // same pattern.
    return [](engine::Ref<PlayBoard> self, int handId) -> engine::Routine {
        co_await WhileOnHand(self.get(), handId);
        if (!self->playerHand()) co_return;
        const std::vector<engine::Ref<UserHand>> order =
            self->m_bPlayerFirst ? std::vector<engine::Ref<UserHand>>{self->playerHand(), self->enemyHand()}
                                 : std::vector<engine::Ref<UserHand>>{self->enemyHand(), self->playerHand()};
        // Each pass deals up to m_iStartDeliverAmount cards to both seats in turn order, and the
        // player's hand alone decides when to stop. With an amount of 5 and a limit of 10, two
        // passes fill both hands.
        while (self->playerHand() &&
               self->playerHand()->cardCount() < Defines::Card::Count::MAX_CARD_IN_HAND) {
            const int before = self->playerHand()->cardCount();
            for (const engine::Ref<UserHand>& hand : order) {
                co_await self->CoDistributeToUser(hand.get(), self->m_iStartDeliverAmount);
            }
            // A short pile or a pass that dealt the player nothing ends the deal rather than spin.
            if (!self->playerHand() || self->playerHand()->cardCount() == before) break;
            CardDeck* deck = self->cardDeck();
            if (!deck || deck->remainCardCount() == 0) break;
        }
        co_await engine::CheckGuard();
        co_await self->CoOpenStartCard();
        co_await self->CoMergeCard(self->m_bPlayerFirst ? self->playerDeck() : self->enemyDeck());
        co_await Wait(currentSpeed().cardOpenChecking);
        if (UserHand* hand = self->playerHand()) hand->SortCards();
        self->StartRound();
    }(this, m_iHandId);
}

engine::Routine PlayBoard::CoDistributeToUser(UserHand* hand, int iAmount) {
    return [](engine::Ref<PlayBoard> self, engine::Ref<UserHand> hand, int iAmount,
              int handId) -> engine::Routine {
        if (!self || !hand) co_return;
        // The last portion is cut to the room left: with a limit of 10, a hand of 8 takes 2 of 5
        // cards. A full hand gives 0 and the loop does not run.
        const int count = std::min(iAmount, Defines::Card::Count::MAX_CARD_IN_HAND - hand->cardCount());
        for (int i = 0; i < count; ++i) {
            if (!self || !self->IsHand(handId) || !hand) co_return;
            engine::Ref<Card> card = self->PopCard();
            // A null card ends the deal only when the pile is gone or empty. Otherwise this step
            // is skipped, and it still uses up one of the count, so the loop stays bounded.
            if (!card) {
                CardDeck* deck = self->cardDeck();
                if (!deck || deck->remainCardCount() == 0) co_return;
                continue;
            }
            hand->RecieveCard(card.get(), currentSpeed().cardMoveDuration);
            // Waits until the card has joined the hand before the next one is popped, so cards are
            // dealt one at a time and cardCount is up to date for the caller.
            while (card && hand && !hand->IsInHand(card.get())) {
                // A hand without an arrival point takes the card once it stops moving.
                if (!card->isMoving()) {
                    hand->AddCard(card.get());
                    break;
                }
                co_yield nullptr;
            }
        }
    }(this, hand, iAmount, m_iHandId);
}

// Each card gets an empty space of its own, temporary ones included, even when its month already
// lies on the floor; stacking is left to CoMergeCard. The routine ends early when the spaces or
// the cards run out.
engine::Routine PlayBoard::CoOpenStartCard() {
    return [](engine::Ref<PlayBoard> self, int handId) -> engine::Routine {
        const int amount = self ? self->m_iStartOpenCardAmount : 0;
        for (int i = 0; i < amount; ++i) {
            if (!self || !self->IsHand(handId)) co_return;
            engine::Ref<CardOpenSpace> space = self->GetEmtpySpace(true);
            if (!space) co_return;
            engine::Ref<Card> card = self->PopCard();
            if (!card) co_return;
            card->setIsOpened(true);
            engine::Routine set =
                space->CoSetCard(card.get(), currentSpeed().cardMoveDuration, false, [card] {
                    if (card) card->PlayMoveSound();
                });
            co_await set;
        }
    }(this, m_iHandId);
}

// Tidies the floor in two walks, both from the last space to the first. The first walk hands bonus
// cards to userDeck, refills their spaces and stacks cards of one month; the second moves what is
// left on temporary spaces to empty regular ones. It runs after the deal with the first seat's
// deck and in each finished turn with the mover's.
engine::Routine PlayBoard::CoMergeCard(UserDeck* userDeck) {
    return [](engine::Ref<PlayBoard> self, engine::Ref<UserDeck> userDeck, int handId) -> engine::Routine {
        co_await WhileOnHand(self.get(), handId);
        const std::vector<CardOpenSpace*> listed = self->openSpaces();
        // The walk spans many frames, so it uses its own list of references: a change to
        // m_lstCardSpaces cannot upset the iterators, and a space that has gone can be skipped.
        const std::vector<engine::Ref<CardOpenSpace>> spaces(listed.begin(), listed.end());
        for (auto it = spaces.rbegin(); it != spaces.rend(); ++it) {
            co_await engine::CheckGuard();
            const engine::Ref<CardOpenSpace> space = *it;
            if (!space) continue;
            engine::Ref<Card> card = space->card();
            engine::Ref<CardOpenSpace> noted;
            // A bonus card on the floor goes to the pile and its space gets the next card of the pile;
            // without a pile to take it the card stays.
            while (card && card->isBonusPee() && userDeck) {
                space->UnsetCard(card.get(), self->transform());
                co_await userDeck->CoRecvCard(card.get(), currentSpeed().cardMoveSlowDuration);
                if (!space) co_return;
                card = self->PopCard();
                if (!card) break;
                card->setIsOpened(true);
                // The matching space is looked up before the new card lands. Suppose space 1 is
                // refilled and its month lies on space 4: a search after the landing would find
                // space 1 first and leave the two apart, as space 4 has been passed already.
                noted = self->GetSpace(card->number(), false);
                if (CardDeck* deck = self->cardDeck()) {
                    co_await CoOpenCard(card.get(), deck->openTransform(),
                                        currentSpeed().cardMoveFastDuration, currentSpeed().cardOpenChecking,
                                        1.0f);
                }
                co_await engine::CheckGuard();
                if (!space || !card) co_return;
                engine::Routine set =
                    space->CoSetCard(card.get(), currentSpeed().cardMoveSlowDuration, false, [card] {
                        if (card) card->PlayMoveSound();
                    });
                co_await set;
                if (!space) co_return;
            }
            if (!card || card->isBonusPee()) continue;
            // GetSpace returns the first match, so later spaces merge into the earliest. With one
            // month on spaces 2, 5 and 7, the card of 7 goes to 2, then that of 5 goes to 2, and
            // space 2 finds itself and stays.
            engine::Ref<CardOpenSpace> stack =
                noted ? noted : engine::Ref<CardOpenSpace>(self->GetSpace(card->number(), false));
            if (!stack || stack == space) continue;
            space->UnsetCard(card.get(), self->transform());
            {
                engine::Routine set =
                    stack->CoSetCard(card.get(), currentSpeed().cardMoveSlowDuration, false, [card] {
                        if (card) card->PlayMoveSound();
                    });
                co_await set;
            }
            co_await engine::CheckGuard();
            if (!stack) co_return;
            // A cardNoCount of 3 or more marks the stack, and the isShit test keeps a marked stack
            // from being marked again.
            if (!stack->isShit() && stack->cardNoCount() > 2) stack->SetShit(nullptr);
        }
        for (auto it = spaces.rbegin(); it != spaces.rend(); ++it) {
            co_await engine::CheckGuard();
            const engine::Ref<CardOpenSpace> from = *it;
            if (!from || !from->isTemporarySpace() || from->isEmpty()) continue;
            // Only regular spaces qualify as a target, since a move to another temporary space
            // would gain nothing. When none is empty the walk ends and the remaining cards stay
            // where they are.
            engine::Ref<CardOpenSpace> to = self->GetEmtpySpace(false);
            if (!to) co_return;
            co_await to->CoMoveSpace(from.get(), currentSpeed().cardMoveSlowDuration);
        }
    }(this, userDeck, m_iHandId);
}

// The throw and the pause that follows both run inside CoRunAtTimeScale, so fOpenSpeed applies to
// the two together. Without a card nothing happens; without a destination only the pause runs.
engine::Routine PlayBoard::CoOpenCard(Card* card, engine::Transform* tranDest, float fOpenDuration,
                                      float fCheckDuration, float fOpenSpeed) {
    return [](engine::Ref<Card> card, engine::Ref<engine::Transform> tranDest, float fOpenDuration,
              float fCheckDuration, float fOpenSpeed) -> engine::Routine {
        if (!card) co_return;
        engine::Routine shown = PlaySpeedControl::CoRunAtTimeScale(
            fOpenSpeed,
            [](engine::Ref<Card> card, engine::Ref<engine::Transform> tranDest, float fOpenDuration,
               float fCheckDuration) -> engine::Routine {
                if (card && tranDest) {
                    co_await card->CoThrowFor(tranDest.get(), Defines::Card::Size::TYPE::XX_LARGE,
                                              fOpenDuration);
                }
                co_await Wait(fCheckDuration);
            }(card, tranDest, fOpenDuration, fCheckDuration));
        co_await shown;
    }(card, tranDest, fOpenDuration, fCheckDuration, fOpenSpeed);
}

// The per-turn wait: once the card play is over, the floor is merged, the screen effects play, the mover
// may stop, and the next turn is asked for.
engine::Routine PlayBoard::CoWaitThrow() {
    return [](engine::Ref<PlayBoard> self, int handId) -> engine::Routine {
        co_await WhileOnHand(self.get(), handId);
        while (self->m_bWaitingTurn) co_yield nullptr;
        co_await engine::CheckGuard();
        if (isFinishPlay()) co_return;
        // The mover's deck is taken before the long waits below, so the merge and the go/stop
        // check use the same deck even if s_currentPlayer changes meanwhile.
        const engine::Ref<UserDeck> moverDeck = s_currentPlayer.deck();
        co_await self->CoMergeCard(moverDeck.get());
        // Screen effects play twice, with the go/stop check between them, so that effects raised
        // by the check are shown before the turn ends.
        for (int pass = 0; pass < 2; ++pass) {
            co_await engine::CheckGuard();
            // The flag goes up before the listeners are called; raised afterwards, it would hide
            // an effect that finished inside the call. With no listener nobody would report back,
            // so it is taken down at once.
            self->m_bWaitingScreenEffects = true;
            if (onPlayScreenEffects.isEmpty()) {
                self->m_bWaitingScreenEffects = false;
            } else {
                onPlayScreenEffects.Call(
                    Zendra::EventEx::On<>(self.get(), &PlayBoard::OnFinishedScreenEffects));
                while (self->m_bWaitingScreenEffects) co_yield nullptr;
            }
            co_await engine::CheckGuard();
            if (pass == 0) {
                co_await self->CoCheckGoStop(moverDeck.get());
            }
        }
        co_await engine::CheckGuard();
        co_await Wait(currentSpeed().turnEndDelay);
        // The next turn starts once the step that runs this one has returned: a turn that ended in the
        // step it began in (nothing to move, nothing to wait for) hands over in the same frame, yet turns
        // never chain inside one call.
        co_yield engine::WaitForUnwind{};
        PlayManager::ReqNextTurn();
    }(this, m_iHandId);
}

// The touch.

void PlayBoard::WaitForThrow(const std::vector<Card*>& moverHand) {
    m_lstMoverHand.assign(moverHand.begin(), moverHand.end());
    m_bWaiting = true;
    // Each wait gets a new number, so a touch taken in an earlier wait can be told from one taken
    // in this wait.
    ++m_iWaitToken;
}

void PlayBoard::EndWaitForThrow() {
    m_bWaiting = false;
    // Emptying the list also blocks GiveBackTouch, which would otherwise reopen the wait, as the
    // token does not change here.
    m_lstMoverHand.clear();
}

bool PlayBoard::CanTouchCard(const Card* card) const {
    if (!m_bWaiting || card == nullptr) return false;
    return std::any_of(m_lstMoverHand.begin(), m_lstMoverHand.end(),
                       [card](const engine::Ref<Card>& held) { return held.get() == card; });
}

// Taking a touch closes the wait, so a second touch gets 0 until the first is given back or a new
// wait begins. The list of cards is kept for that return.
int PlayBoard::TakeTouch(const Card* card) {
    if (!CanTouchCard(card)) return 0;
    m_bWaiting = false;
    return m_iWaitToken;
}

// Reopens the wait only for a touch of that same wait. If token 5 was taken and WaitForThrow has
// since made the token 6, giving back 5 does nothing; a token of 0, from a refused touch, is
// ignored too.
void PlayBoard::GiveBackTouch(int token) {
    if (token > 0 && token == m_iWaitToken && !m_lstMoverHand.empty()) m_bWaiting = true;
}

}  // namespace Moonfield
