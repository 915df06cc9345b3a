#pragma once
// The play manager: the one component between the screens and the board. It holds the stored house rules,
// the player's level, both seats' money, the play record and the super-bet history, and every game action
// goes through one of its requests: the request calls the process step of the single instance, which hands
// it to the receive step that works on the board or on the stored values.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/behaviours/AppSingleton.h"
#include "core/events/EventEx.h"
#include "core/events/EventExValue.h"
#include "core/events/ObservableValues.h"
#include "core/storage/PrefsBool.h"
#include "core/storage/PrefsInt.h"
#include "game/board/ResultInfo.h"
#include "game/play/Level.h"
#include "game/play/RecordSave.h"
#include "online/RESULT_CODE.h"

namespace Moonfield {

class ICard;
class PlayBoard;

class PlayManager : public Zendra::AppSingleton<PlayManager> {
public:
    static constexpr int DEFAULT_BONUS_CARD_COUNT = 3;
    // A first-round ppeok and a third ppeok pay this many points.
    static constexpr int SHIT_SCORE = 7;
    // The super-bet history is emptied instead of growing past this many hands.
    static constexpr std::size_t SUPER_BET_HISTORY_LENGTH = 5;

    // House rules, stored in the encrypted preferences under their keys and read where they apply.
    // The computer's shaken cards are shown face up.
    static inline Zendra::PrefsBool isOpenShakeCard{"OPEN_SHAKE_CARD", false};
    // How many bonus junk cards join the deck.
    static inline Zendra::PrefsInt bonesPeeCount{"BONUS_PEE_COUNT", DEFAULT_BONUS_CARD_COUNT};
    static inline Zendra::PrefsBool stealOnBonusPee{"STEAL_ON_BONUS_PEE", true};
    static inline Zendra::PrefsBool stealOnKiss{"STEAL_ON_KISS", true};
    static inline Zendra::PrefsBool stealOnDouble{"STEAL_ON_DOUBLE", true};
    static inline Zendra::PrefsBool stealOnClean{"STEAL_ON_CLEAN", true};
    // A touch on a card that can shake asks first.
    static inline Zendra::PrefsBool confirmShake{"CONFIRM_SHAKE", true};

    enum class STATUS : int { WAITING = 0, PLAYING = 1 };
    // WAITING while no game is readied, PLAYING once one is readied for a player with money.
    static inline Zendra::EventEx::Value<STATUS> currentStatus{STATUS::WAITING};

    // The first run's money, stored at once.
    static constexpr std::int64_t FIRST_RUN_MONEY = 10000;
    // The bet while the player's level has no row (level 0, a gap, no table).
    static constexpr std::int64_t DEFAULT_BET_MONEY = 10;
    // A bankrupt player is given back this many bets without an advert.
    static constexpr std::int64_t DEFAULT_GAME_MONEY_BETS = 7;

    // Readiness: remote configuration (once), the player's data (every load; the gate of every game).
    static inline Zendra::EventEx::Type<> onConfigLoaded;
    static inline Zendra::EventEx::Type<> onLoadComplete;
    static inline bool isConfigLoaded = false;
    static inline bool isDataLoaded = false;
    static bool isLoadCompleted() { return isConfigLoaded && isDataLoaded; }
    // Why no game can be played whatever the player's data: the game's own data at fault (the level
    // table, the computer's bankroll lists), named after its file; empty when nothing stands in the way.
    // While it is set no game is readied and the first run's defaults are not stored.
    static const std::string& notReadyReason() { return s_szNotReadyReason; }

    // A game was readied for a player without money.
    static inline Zendra::EventEx::Type<> onUserBankruptcy;
    // Previous level, new level, the continuation that readies the next game. Raised whether or not
    // anyone listens: the game goes on only through the continuation.
    static inline Zendra::EventEx::Type<std::shared_ptr<const Level>, std::shared_ptr<const Level>,
                                        Zendra::EventEx::On<>>
        onChangedLevel;

    // The player's level (cloud key "CLOUD_LEVEL", highest wins), the player's money ("CLOUD_PLAYER_MONEY")
    // and the computer opponent's ("CLOUD_ENEMY_MONEY", latest wins for both), made on first use.
    static Zendra::ObEncInt& userLevel();
    static Zendra::ObEncLong& playerMoney();
    static Zendra::ObEncLong& enemyMoney();
    // Set to 1 on the first run ("SPECIAL_REWARD", highest wins).
    static Zendra::ObEncInt& specialReward();

    // The bet per point of the player's level, DEFAULT_BET_MONEY without a row.
    static std::int64_t currentBet();
    // What a bankrupt player is given back without an advert.
    static std::int64_t defaultGameMoney();

    // Money, never below 0 and stopping at the largest value; stored locally at once. The new value.
    static std::int64_t AddPlayerMoney(std::int64_t iAmount);
    static std::int64_t AddEnemyMoney(std::int64_t iAmount);
    // What `iMoney` becomes after adding `iAmount`.
    static std::int64_t AddMoney(std::int64_t iMoney, std::int64_t iAmount);

    // What a settled hand owes (`iBet` per point times `iTotal`, saturating) and what the loser can pay.
    struct Payment {
        std::int64_t owed = 0;
        std::int64_t paid = 0;
        bool operator==(const Payment&) const = default;
    };
    static Payment CalcPayment(std::int64_t iBet, std::int64_t iTotal, std::int64_t iLoserMoney);

    // A stopped hand as the board scored it: the winner's score and pile multiplier, the hand's bet
    // multiplier (draws and super bet), its super-bet multiplier and the winner's goes.
    struct StopOutcome {
        bool bPlayerWin = false;
        int iScore = 0;
        std::int64_t iMultiply = 0;
        std::int64_t iBetMultiplier = 1;
        int iSuperBet = 1;
        int iGoCount = 0;
    };
    // The settlement apart from the board: the money, the record, the analytics event, the super-bet
    // history and both local copies; the hand's result.
    static ResultInfo SettleStop(const StopOutcome& outcome);
    // The same for a third ppeok: 7 points times the bet multiplier, without the pile's multipliers.
    static ResultInfo SettleThreeShit(bool bPlayerWin, std::int64_t iBetMultiplier, int iSuperBet);
    // A first-round ppeok: the mover is paid 7 bets, not limited by the payer's money; the player's
    // signed change.
    static std::int64_t PayFirstShit(bool bPlayerMover);
    // The result of the last settlement of the run (a third ppeok's too, which no result popup shows).
    static const ResultInfo& lastResult() { return s_lastResult; }

    // A new opponent: the level and its money, both stored at once, and the level-up analytics. Nothing
    // for no level.
    static void SetNewEnemy(const std::shared_ptr<const Level>& newLevel, std::int64_t newEnemyMoney);
    // The bankrupt player's money back to defaultGameMoney (live value only; stored with the next save),
    // then the restore notice with `onClick` as its OK.
    static void RestorePlayerMoney(const Zendra::EventEx::On<>& onClick);
    // A new opponent's bankroll for `newLevel`; 0 for none. The computer's manager draws it.
    virtual std::int64_t GetBaseMoney(const Level* newLevel) { return 0; }

    // The play record ("CLOUD_PLAY_RECORD", latest wins); an empty one is made when none is stored.
    static RecordSave& playRecord();
    // Writes the record's local copy; refused with a warning before the data is loaded.
    static void SavePlayRecord();

    // The super bet. The results of the last hands (true: the player won; "CLOUD_SUPER_BET", latest
    // wins), emptied once it holds SUPER_BET_HISTORY_LENGTH entries and a hand is added.
    static constexpr std::array<int, 6> SUPER_BET_MULTIPLIERS = {2, 3, 4, 5, 6, 10};
    static std::vector<bool>& superBetStatus();
    static void SaveSuperBetStatus();
    static void AddSuperBetStatus(bool bPlayerWin);
    static void ClearSuperBetStatus() { superBetStatus().clear(); }
    static inline Zendra::EventEx::Type<const std::vector<bool>*> onSuperBetStatus;
    // The offer: the multiplier and the advert's factor.
    static inline Zendra::EventEx::Type<int, int> onSuperBet;
    // The multiplier of the pending offer.
    static inline int s_iSuperBetMulti = 0;
    static int GetWinCount(const std::vector<bool>* newList);
    static int GetSuperBetMultiplier(int iWinCount);
    // Readies the next hand: the offer when the history is full, else a plain hand.
    static void ProcSuperBet();
    static void OnPassSuperBet();
    static void OnMultiSuperBet();

    // Rewarded payouts, each guarded by the board status of the hand just finished; a failed guard
    // does nothing at all. The events carry the amount paid; without a listener the game goes on.
    static inline Zendra::EventEx::Type<std::int64_t> onRvWinPrize;
    static inline Zendra::EventEx::Type<std::int64_t> onRvRestoreLoss;
    static inline Zendra::EventEx::Type<std::int64_t> onRvRestoreBankruptcy;
    static void ReqRvWinPrize();
    static void ReqRvRestoreLoss();
    static void ReqRvRestoreBankruptcy();
    static void ReqRvSeeThroughEnemyCards();
    static void ReqRvSeeThroughDeckCard();

    // Backup and restore asked by the options panel: without a signed-in player first the sign-in
    // question (the backup or restore is then asked for again by the player). Every result ends in a
    // notice; a successful restore reloads the scene after its OK.
    static void SaveCloudStore();
    static void LoadCloudStore();
    static void SignedInCloudStore();
    static void OnCloudStoreSignedInResult(Zendra::CloudStore::RESULT_CODE code);
    static void OnCloudStoreSaveComplete(Zendra::CloudStore::RESULT_CODE code);
    static void OnCloudStoreLoadComplete(Zendra::CloudStore::RESULT_CODE code);
    // Not loaded, no game readied, the board cleared, then the active scene loaded again; the next load
    // of the player's data raises onLoadComplete again.
    static void ReloadScene();

    // Back to a fresh run's state: nothing loaded, no game readied, every stored value at its default in
    // memory (the local copies are left alone), no pending offer (tests).
    static void ResetState();

    // The handlers of the two readiness events; the second sets the first run's defaults.
    void OnConfigLoadComplete();
    void OnUserDataLoadComplete();

    // Requests on the single instance (found or created); nothing when there is none. Those that work on
    // the board do nothing while no board is placed.
    // The gate of every new game: refused with the not-loaded notice until the player's data is loaded.
    static bool ReqReadyGame();
    // ReqReadyGame; when it refuses, the board goes back to the play menu (status NONE).
    static void ReqReadyOrTitle();
    static void ReqStartPlay(bool bNagari, int iSuperBet);
    static void ReqStartRound();
    static void ReqNextTurn();
    static void ReqProcessTurn();
    static void ReqThrowCard(ICard* card);
    static void ReqShake(ICard* card);
    static void ReqSelectCardType(ICard* card);
    static void ReqGoPlay();
    static void ReqStopPlay(bool bYell);
    static void ReqFirstShit();
    static void ReqThreeShit();
    static void ReqFinishGame();

protected:
    // A request passes through its process step to its receive step; another manager may route it
    // through a peer first.
    virtual void ProcStartPlay(bool bNagari, int iSuperBet) { RecvStartPlay(bNagari, iSuperBet); }
    virtual void RecvStartPlay(bool bNagari, int iSuperBet);
    virtual void ProcStartRound() { RecvStartRound(); }
    virtual void RecvStartRound();
    virtual void ProcNextTurn() { RecvNextTurn(); }
    virtual void RecvNextTurn();
    virtual void ProcProcessTurn() { RecvProcessTurn(); }
    // Readies the turn; the computer's choice of a card is the computer's manager's.
    virtual void RecvProcessTurn();
    virtual void ProcThrowCard(ICard* card) { RecvThrowCard(card); }
    virtual void RecvThrowCard(ICard* card);
    virtual void ProcShake(ICard* card) { RecvShake(card); }
    virtual void RecvShake(ICard* card) {}
    virtual void ProcSelectCardType(ICard* card) { RecvSelectCardType(card); }
    virtual void RecvSelectCardType(ICard* card) {}
    virtual void ProcGoPlay() { RecvGoPlay(); }
    // The mover's pile calls go, then the board's go event with its go count.
    virtual void RecvGoPlay();
    virtual void ProcStopPlay(bool bYell) { RecvStopPlay(bYell); }
    // The settlement of a stop; `bYell` (the stop came after its effect) does not change it.
    virtual void RecvStopPlay(bool bYell);
    virtual void ProcFirstShit() { RecvFirstShit(); }
    // A ppeok in the first round: the mover is paid 7 points at once; the hand goes on.
    virtual void RecvFirstShit();
    virtual void ProcThreeShit() { RecvThreeShit(); }
    // A seat's third ppeok wins the hand with 7 points times the bet multiplier.
    virtual void RecvThreeShit();
    virtual void ProcFinishGame() { RecvFinishGame(); }
    // The next game, or first the level up when the opponent is broke.
    virtual void RecvFinishGame() { ProcReadyGame(); }
    virtual void ProcReadyGame() { RecvReadyGame(); }
    // Bankruptcy, or the next hand through the super bet.
    virtual void RecvReadyGame();

    void OnAwake() override;
    void OnQuit() override;

    // Keeps every game from being readied, with an error log line; the first reason is kept.
    static void RefuseGames(const std::string& szReason);
    // Where a file of the data folder lies, for the errors that name it.
    static std::string DataFilePath(const char* szPath);

    // The board of the running hand, taken again at each start; none while no board is placed.
    PlayBoard* board() const;

    // The level table's text; the shipped table unless set before the manager wakes.
    std::optional<std::string> m_table;

private:
    // Loads the level table text of m_table (the shipped file unless set); a table that does not load, or
    // has no row for level 1, refuses every game.
    void LoadLevelTable();

    static inline ResultInfo s_lastResult;
    static inline std::string s_szNotReadyReason;
    // Kept to take the readiness handlers off again.
    Zendra::EventEx::On<> m_onConfigLoaded;
    Zendra::EventEx::On<> m_onDataLoaded;
};

}  // namespace Moonfield
