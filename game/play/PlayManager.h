#pragma once
// The play manager: the one component between the screens and the board. For now it holds the stored
// house rules, the player's level, both seats' money, and the requests a card's touch sends; the board's
// receive steps arrive with the board.
#include "core/behaviours/AppSingleton.h"
#include "core/events/ObservableValues.h"
#include "core/storage/PrefsBool.h"
#include "core/storage/PrefsInt.h"

namespace Moonfield {

class ICard;

class PlayManager : public Zendra::AppSingleton<PlayManager> {
public:
    static constexpr int DEFAULT_BONUS_CARD_COUNT = 3;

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

    // Requests on the single instance (found or created); nothing when there is none.
    static void ReqThrowCard(ICard* card);
    static void ReqShake(ICard* card);

protected:
    // A request passes through its process step to its receive step; another manager may route it
    // through a peer first. The receive steps need the board and do nothing while none is placed.
    virtual void ProcThrowCard(ICard* card) { RecvThrowCard(card); }
    virtual void RecvThrowCard(ICard* card) {}
    virtual void ProcShake(ICard* card) { RecvShake(card); }
    virtual void RecvShake(ICard* card) {}
};

}  // namespace Moonfield
