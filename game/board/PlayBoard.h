#pragma once
// The board of a hand: the two seats, the draw pile and the floor spaces; it keeps the hand's status,
// deals and merges the opening floor, runs rounds and turns, and carries the draw count and the bet
// multipliers. It changes who moves only through the play manager's requests, which come back here.
// Every routine of a hand belongs to that hand: starting or clearing a hand ends them all.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/behaviours/StaticBehaviour.h"
#include "core/events/EventEx.h"
#include "core/events/EventExValue.h"
#include "core/events/ObservableValues.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Transform.h"
#include "game/board/PlaySpeed.h"
#include "game/cards/CardTemplates.h"

namespace Moonfield {

class Card;
class CardDeck;
class CardOpenSpace;
class CombiInfo;
class ResultInfo;
class UICardEffectManager;
class UserDeck;
class UserHand;

class PlayBoard : public Zendra::StaticBehaviour<PlayBoard> {
public:
    enum class STATUS : int {
        NONE = 0,
        DISTRIBUTE = 1,
        START_ROUND = 2,
        PLAYER_TURN = 3,
        ENEMY_TURN = 4,
        WIN = 5,
        LOSE = 6,
        DRAW = 7,
    };

    // One seat: its hand and captured pile, held as handles that read as empty once destroyed.
    class CardPlayer {
    public:
        CardPlayer() = default;
        CardPlayer(UserHand* hand, UserDeck* deck);
        UserHand* hand() const { return m_hand.get(); }
        UserDeck* deck() const { return m_deck.get(); }
        bool isPlayer() const;
        // The computer's seat always plays by itself.
        bool isAutoPlay() const;
        // Destroys the hand's cards and resets the pile.
        void Initialize() const;
        void ProcessTurn(const std::vector<CardOpenSpace*>& lstSpaces, CardDeck* cardDeck,
                         const Zendra::EventEx::On<Card*>& onClick) const;
        bool operator==(const CardPlayer& other) const {
            return m_hand == other.m_hand && m_deck == other.m_deck;
        }

    private:
        engine::Ref<UserHand> m_hand;
        engine::Ref<UserDeck> m_deck;
    };

    // The levels that choose the shuffle: at or below the advantage level the player gets the better deal,
    // fading to none at it; above it an even shuffle grows likelier up to the equal-shuffle level, where
    // its chance is the percentage. Each hand reads them from the remote settings.
    struct ShuffleLevels {
        int advantageLevel = 10;
        int equalShuffleLevel = 50;
        int equalShufflePercentMax = 70;
    };
    static ShuffleLevels& shuffleLevels();

    // Observed state of the hand, shared by every screen.
    static inline Zendra::EventEx::Value<STATUS> currentStatus{STATUS::NONE};
    static inline Zendra::EventEx::Value<bool> isSeeThroughEnemyCards{false};
    static inline Zendra::ObBool s_bAutoPlay{false};
    static inline Zendra::ObInt s_iNagariCount{0};
    static inline Zendra::ObInt s_iSuperBet{0};
    static inline int s_iLastWinScore = 0;
    // A capture waits for its choice of cards, and the cards chosen so far.
    static inline bool s_bWaitingCardChoice = false;
    static inline std::vector<engine::Ref<Card>> s_lstCardsToTake;

    // Events. The questions wait for their answer; the notices go on when nobody listens.
    static inline Zendra::EventEx::Type<> onStartPlay;
    // The shake question: raised with the touched card; the question's screen answers it.
    static inline Zendra::EventEx::Type<Card*> onChoiceShake;
    // A shake was recorded: the screen shows the hand's cards of the month, then throws the card.
    static inline Zendra::EventEx::Type<UserHand*, Card*> onAlertShake;
    static inline Zendra::EventEx::Type<std::shared_ptr<const CombiInfo>, bool, Zendra::EventEx::On<bool>>
        onChongtong;
    static inline Zendra::EventEx::Type<UserDeck*, UserDeck*, Zendra::EventEx::On<>, Zendra::EventEx::On<>>
        onChoiceGoStop;
    static inline Zendra::EventEx::Type<int> onGo;
    static inline Zendra::EventEx::Type<> onStop;
    static inline Zendra::EventEx::Type<const ResultInfo*> onPlayerWin;
    static inline Zendra::EventEx::Type<const ResultInfo*> onPlayerLose;
    static inline Zendra::EventEx::Type<Zendra::EventEx::On<>> onDraw;
    static inline Zendra::EventEx::Type<Zendra::EventEx::On<>> onPlayScreenEffects;
    // The human picks one of two floor cards of a month (answer: OnSelectCard).
    static inline Zendra::EventEx::Type<std::vector<Card*>> onAskCardChoice;
    // The human captures the double-use card (answer: Card::SetType, then PlayManager::ReqSelectCardType).
    static inline Zendra::EventEx::Type<Card*> onChoiceCardType;
    // A first-round ppeok or a third ppeok was paid: the human's gain (negative for a loss).
    static inline Zendra::EventEx::Type<std::int64_t, Zendra::EventEx::On<>> onFirstShit;
    static inline Zendra::EventEx::Type<std::int64_t, Zendra::EventEx::On<>> onThreeShit;
    static inline Zendra::EventEx::Type<> onCleanBoard;

    // Derived statics.
    static const CardPlayer& currentPlayer() { return s_currentPlayer; }
    static bool isPlaying();
    static bool isFinishPlay();
    static int nagariCount() { return s_iNagariCount.Value(); }
    static bool isNagari() { return nagariCount() > 0; }
    static int CalcNagariMultiplier(int iNagariCount);
    static int nagariMultiplier() { return CalcNagariMultiplier(nagariCount()); }
    static int superBetMultiplier() { return s_iSuperBet.Value(); }
    static bool isSuperBet() { return superBetMultiplier() > 1; }
    static int totalBetMultiplier() { return nagariMultiplier() * superBetMultiplier(); }
    static bool isBigWin();
    static bool isAutoPlay() { return s_bAutoPlay.Value(); }
    // The speed preset every flight and pause reads (PlaySpeedControl::activeSpeed).
    static PlaySpeed currentSpeed();
    // The advantage grade of the shuffle for `iPlayerLevel` at or below the advantage level, and the chance
    // of an even shuffle above it.
    static float AdvantageGrade(int iPlayerLevel);
    static float EvenShuffleChance(int iPlayerLevel);

    // Scene data.
    void SetSeats(engine::Ref<UserHand> playerHand, engine::Ref<UserDeck> playerDeck,
                  engine::Ref<UserHand> enemyHand, engine::Ref<UserDeck> enemyDeck);
    void SetCardDeck(CardDeck* cardDeck);
    void SetOpenSpaces(const std::vector<CardOpenSpace*>& spaces);
    void setStartAmounts(int iDeliver, int iOpen) {
        m_iStartDeliverAmount = iDeliver;
        m_iStartOpenCardAmount = iOpen;
    }

    const CardPlayer& player() const { return m_player; }
    const CardPlayer& enemy() const { return m_enemy; }
    UserHand* playerHand() const { return m_player.hand(); }
    UserHand* enemyHand() const { return m_enemy.hand(); }
    UserDeck* playerDeck() const { return m_player.deck(); }
    UserDeck* enemyDeck() const { return m_enemy.deck(); }
    CardDeck* cardDeck() const;
    // The floor spaces, in the board's order, those alive.
    std::vector<CardOpenSpace*> openSpaces() const;
    bool isPlayerFirst() const { return m_bPlayerFirst; }
    void SetPlayerFirst(bool bPlayerFirst) { m_bPlayerFirst = bPlayerFirst; }
    // The round of the hand, from 1 at the first turn.
    int roundNo() const { return m_iRoundNo; }
    void SetRoundNo(int iRoundNo) { m_iRoundNo = iRoundNo; }
    // Counts the hands started on this board; a routine of an earlier hand finds it changed and ends.
    int handId() const { return m_iHandId; }
    // Read-only, for checks: the board's turn waits and card plays still running (at most one of each).
    int liveTurnWaits() const { return CountLive(m_lstTurnWaits); }
    int liveCardPlays() const { return CountLive(m_lstCardPlays); }
    bool isWaitingTurn() const { return m_bWaitingTurn; }
    bool isCleanBoard() const;
    // The floor spaces that are not temporary.
    int regularSpaceCount() const;
    // A hand may start: the pile, both seats and a regular floor space for every month are there.
    bool isReady() const;
    int GetCardNoCountInUserDeck(int iNumber) const;

    // The hand. A board that is not ready starts none (with an error log).
    void StartPlay(bool bNagari, int iSuperBet);
    void ShuffleDeck(int iPlayerLevel, bool bSuperBet);
    // The next hand's pile follows `lstSequence` from the top (CardDeck::Shuffle) instead of the level's
    // shuffle, once: fixed deals for replays and tests.
    void SetNextDeal(CardTemplates::TemplateList lstSequence) { m_lstNextDeal = std::move(lstSequence); }
    void StartRound();
    void NextTurn();
    void ProcessTurn();
    static void SetAutoPlay(bool bAuto);
    void SeeThroughEnemyCards();
    void SeeThroughDeckCard();
    // Back to no hand: status NONE, counters and auto play off, the time scale 1; the placed board's
    // routines end.
    static void ClearPlayBoard();
    void OnFinishedScreenEffects() { m_bWaitingScreenEffects = false; }

    // The turn.
    void ThrowCard(Card* card);
    void FirstShit(std::int64_t iMoney);
    void ThreeShit(std::int64_t iMoney);
    void OnConfirmFirstShit() { m_bWaitingConfirm = false; }
    void OnConfirmThreeShit();
    bool isWaitingConfirm() const { return m_bWaitingConfirm; }
    // The choice of the cards a capture takes from a space.
    static void ProcessCardChoice(Card* throwenCard, const std::vector<Card*>& listCards);
    static void ClearSelectCard();
    static void OnSelectCards(const std::vector<Card*>& list);
    static void OnSelectCard(Card* card, bool bFinish);
    static void OnSelectCard(Card* card) { OnSelectCard(card, true); }
    void SetCardEffectManager(UICardEffectManager* manager);

    // Space lookups and the pile.
    CardOpenSpace* GetEmtpySpace(bool bIncludeTemporary) const;
    CardOpenSpace* GetSpace(int iNumber, bool bEmpty) const;
    void ClearSpaces();
    Card* PopCard();
    Card* PopBombCard();

    // Routines of the deal, also run on their own by tests.
    engine::Routine CoDistributeCard();
    engine::Routine CoMergeCard(UserDeck* userDeck);
    // Shows `card` at `tranDest` enlarged, at the play time scale `fOpenSpeed`, then waits the check time.
    static engine::Routine CoOpenCard(Card* card, engine::Transform* tranDest, float fOpenDuration,
                                      float fCheckDuration, float fOpenSpeed);

    // Go, stop and the end of a hand.
    static void ReqChongtong(const std::shared_ptr<const CombiInfo>& combiInfo, bool bPlayerWin);
    static void OnConfirmChongtongWin(bool bStop);
    static void OnConfirmChongtongLose(bool bStop);
    engine::Routine CoCheckGoStop(UserDeck* userDeck);
    void YellStop();
    engine::Routine CoYellStop();
    void StopPlayerWin(const ResultInfo& resultInfo, bool bCallResult);
    void StopPlayerLose(const ResultInfo& resultInfo, bool bCallResult);
    void DrawGame();
    void OnConfirmDraw();
    std::int64_t CalcStopScore();

    // The touch: the turn waits for its throw by touch from `moverHand`, the hand of the seat whose turn
    // it is; only a seat that does not play by itself opens a wait. A new wait replaces the last one.
    void WaitForThrow(const std::vector<Card*>& moverHand);
    // The turn no longer takes a touch (it threw by other means, or the hand ended).
    void EndWaitForThrow();
    bool isWaitingForThrow() const { return m_bWaiting; }
    // The card may throw or shake now: a wait is open and the card is alive in the mover's hand.
    bool CanTouchCard(const Card* card) const;
    // Takes the wait's one touch for `card`: a token (above 0) when accepted, the wait then closed; 0 when
    // refused.
    int TakeTouch(const Card* card);
    // Reopens the wait of `token` when the touch led to nothing (no listener took it), unless a newer
    // wait has begun since.
    void GiveBackTouch(int token);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PlayBoardTestAccess;

    void StartTurn(const CardPlayer& newPlayer);
    // The mover can throw: a card of its hand has a floor space to go to, or needs none.
    bool CanPlayTurn(const CardPlayer& mover) const;
    void InitializeTurn();
    // Ends every routine of the running hand, destroys the cards it left in flight, and starts a new
    // hand id.
    void EndHandRoutines();
    bool IsHand(int iHandId) const { return m_iHandId == iHandId; }
    // Keeps a routine of the hand `iHandId` to the board and that hand.
    static engine::KeepWhile WhileOnHand(const PlayBoard* board, int iHandId) {
        return engine::KeepWhile(engine::RoutineGuard::While<&PlayBoard::IsHand>(board, iHandId));
    }
    static int CountLive(const std::vector<engine::RoutineHandle>& handles);
    static void KeepLive(std::vector<engine::RoutineHandle>& handles, engine::RoutineHandle started);
    engine::Routine CoDistributeToUser(UserHand* hand, int iAmount);
    engine::Routine CoOpenStartCard();
    engine::Routine CoWaitThrow();
    engine::Routine CoThrowTurn(UserDeck* userDeck, Card* userCard);
    engine::Routine CoThrowCard(Card* card, CardOpenSpace* newSpace, float fOpenDuration, float fLandDuration,
                                bool bSlow);
    engine::Routine CoSetCard(Card* card, CardOpenSpace* newSpace, float fDuration, float fLandDuration);
    engine::Routine CoPlayCardEffect(Card* newCard, int iEffectType, float fDuration);
    engine::Routine CoProcessKissDoubleShit(UserDeck* userDeck, Card* openCard,
                                            std::shared_ptr<std::vector<engine::Ref<Card>>> lstThrowenCards);
    engine::Routine CoTakeCards(UserDeck* userDeck, std::vector<engine::Ref<Card>> lstThrowenCards);
    engine::Routine CoTakeCard(UserDeck* userDeck, Card* throwenCard);
    engine::Routine CoStealPee(UserDeck* userDeck, int iScore);
    engine::Routine CoKeepGoChongtong();

    // Reloads the speed preset when remote configuration arrives; taken off again when the board goes.
    Zendra::EventEx::On<> m_onConfigLoaded;

    static inline CardPlayer s_currentPlayer;

    engine::Ref<CardDeck> m_cardDeck;
    CardPlayer m_enemy;
    CardPlayer m_player;
    std::vector<engine::Ref<CardOpenSpace>> m_lstCardSpaces;
    bool m_bPlayerFirst = true;
    int m_iStartDeliverAmount = 5;
    int m_iStartOpenCardAmount = 8;
    int m_iRoundNo = 0;
    bool m_bWaitingTurn = false;
    bool m_bWaitingScreenEffects = false;
    bool m_bWaitingConfirm = false;
    // The turn's card play runs (one at a time).
    bool m_bThrowing = false;
    engine::Ref<UICardEffectManager> m_cardEffectManager;
    int m_iHandId = 0;
    CardTemplates::TemplateList m_lstNextDeal;

    std::vector<engine::RoutineHandle> m_lstTurnWaits;
    std::vector<engine::RoutineHandle> m_lstCardPlays;
    std::vector<engine::Ref<Card>> m_lstMoverHand;
    bool m_bWaiting = false;
    int m_iWaitToken = 0;
};

}  // namespace Moonfield
