#pragma once
// The play manager: the one component between the screens and the board. It holds the stored house rules,
// the player's level, both seats' money and the super-bet history, and every game action goes through one
// of its requests: the request calls the process step of the single instance, which hands it to the
// receive step that works on the board or on the stored values.
#include <cstdint>
#include <vector>

#include "core/behaviours/AppSingleton.h"
#include "core/events/EventEx.h"
#include "core/events/ObservableValues.h"
#include "core/storage/PrefsBool.h"
#include "core/storage/PrefsInt.h"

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

    // The player's level (cloud key "CLOUD_LEVEL", highest wins), the player's money ("CLOUD_PLAYER_MONEY")
    // and the computer opponent's ("CLOUD_ENEMY_MONEY", latest wins for both), made on first use.
    static Zendra::ObEncInt& userLevel();
    static Zendra::ObEncLong& playerMoney();
    static Zendra::ObEncLong& enemyMoney();

    // The stake unit of a point. The level table sets it; until then every level plays for this.
    static inline std::int64_t s_iBetMoney = 100;
    static std::int64_t currentBet() { return s_iBetMoney; }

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

    // The results of the last hands (true: the player won), for the super bet; emptied once it holds
    // SUPER_BET_HISTORY_LENGTH entries and a hand is added.
    static const std::vector<bool>& superBetStatus() { return s_lstSuperBets; }
    static void AddSuperBetStatus(bool bPlayerWin);
    static void ClearSuperBetStatus() { s_lstSuperBets.clear(); }
    static inline Zendra::EventEx::Type<const std::vector<bool>*> onSuperBetStatus;

    // Requests on the single instance (found or created); nothing when there is none. Those that work on
    // the board do nothing while no board is placed.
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
    virtual void RecvFinishGame() {}

    // The board of the running hand, taken again at each start; none while no board is placed.
    PlayBoard* board() const;

private:
    static inline std::vector<bool> s_lstSuperBets;
};

}  // namespace Moonfield
