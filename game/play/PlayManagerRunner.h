#pragma once
// Games after games through the play manager, headless, on the game's scene with its services: readied,
// settled and finished as the Play button and the popups would, with the popups' answers given at once as
// a player would give them (the level up confirmed, a bankrupt player restored without an advert, the
// super bet passed, the result's OK). The hands themselves play on auto play through AutoPlayRunner; the
// window steps the same games frame by frame with the player's seat left to touches.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/events/EventEx.h"
#include "game/board/PlayBoard.h"
#include "game/board/ResultInfo.h"
#include "game/play/Level.h"

namespace engine {
class Engine;
}

namespace Moonfield {

class AutoPlayRunner;

class PlayManagerRunner {
public:
    // One settled hand as the runner saw it.
    struct Hand {
        bool finished = false;  // false: it did not end within the frame bound
        bool threeShit = false;
        int draws = 0;          // replays before it was settled
        int firstShits = 0;     // first-round ppeok payments during it
        bool bankrupt = false;  // the player was restored before it
        // What moved the player's money apart from the settlement: the restore before it and the
        // first-round ppeok payments during it (a payer stops at 0).
        std::int64_t restoredMoney = 0, firstShitMoney = 0;
        int levelUps = 0;        // before it
        int superBetOffers = 0;  // before it
        int superBet = 1;        // the hand's super-bet multiplier
        int level = 0;
        std::int64_t bet = 0;
        // Money when the hand was first dealt and once it was settled.
        std::int64_t playerBefore = 0, enemyBefore = 0, playerAfter = 0, enemyAfter = 0;
        ResultInfo result;
        // Its progress reached the device as it settled (false: the save failed, and the progress stays
        // in memory and the other local copies until a later save writes it).
        bool stored = false;
    };
    // Called as a settled hand's progress has been saved, before anything else runs.
    using StoredHandler = std::function<void(const Hand&)>;

    // Places the services, loads the game's scene on a manual clock (see AutoPlayRunner for bZeroSpeed).
    // Without `bAnswers` the runner only watches: Play, the result's OK and every question and popup are
    // the screens' (the player's), and a hand is taken as new when it is dealt after a settled one.
    explicit PlayManagerRunner(bool bZeroSpeed = true, bool bAnswers = true);
    ~PlayManagerRunner();
    PlayManagerRunner(const PlayManagerRunner&) = delete;
    PlayManagerRunner& operator=(const PlayManagerRunner&) = delete;

    // Runs frames until the player's data is loaded, at least one and at most `fRealSeconds` of real
    // time (the game service answers on its own thread). False when it was not loaded by then, and at
    // once when the game's own data keeps every game from being played (PlayManager::notReadyReason).
    bool WaitForData(double fRealSeconds = 10.0);
    // The first call readies a game (Play), every later one finishes the last (the result's OK); then
    // the next hand is played to its settlement, replaying draws, in at most `iMaxFrames` frames; it stops
    // early, after a whole frame, when the application was asked to quit.
    Hand PlayHand(int iMaxFrames = 5000);
    // The next PlayHand readies a game as the Play button does (after a scene reload).
    void PressPlay() {
        m_bStarted = false;
        m_finish = nullptr;
    }
    void OnStored(StoredHandler handler) { m_onStored = std::move(handler); }
    // Runs one frame of 1/60 s, or of `seconds`; the frame that settles the hand takes its money after.
    void Tick();
    void Tick(double seconds);

    // Without waiting, for a caller that runs the frames itself: after a draw it replays the hand (the
    // draw notice's OK); otherwise a new hand as PlayHand starts it (Play, then the result's OK). The
    // player's seat plays itself with `bAutoPlay`, else it is left to touches.
    void Next(bool bAutoPlay);
    // The hand was settled, or drawn and waits for its replay; Next goes on.
    bool isOver() const { return m_bSettled || m_pending; }
    // The hand so far; `finished` and its money after once it was settled.
    const Hand& current() const { return m_current; }

    engine::Engine& engine();

private:
    void Attach(bool bAdd);
    // The settled hand's money, and its progress stored on the device the first time it is taken.
    void TakeMoneyAfter();

    std::unique_ptr<AutoPlayRunner> m_hands;
    bool m_bAnswers = true;
    bool m_bStarted = false;
    Hand m_current;
    // The player's money where the hand's money was last taken (the deal, a first-round payment) or
    // before a bankruptcy restore.
    std::int64_t m_iMoneySeen = 0;
    bool m_bSettled = false;
    StoredHandler m_onStored;
    Zendra::EventEx::On<> m_pending;  // a continuation the next frame runs (a draw's replay)
    Zendra::EventEx::On<> m_finish;   // what finishes the game (the third ppeok's notice) when set

    Zendra::EventEx::On<PlayBoard::STATUS> m_onStatus;
    Zendra::EventEx::On<Zendra::EventEx::On<>> m_onDraw;
    Zendra::EventEx::On<const ResultInfo*> m_onResult;
    Zendra::EventEx::On<std::int64_t, Zendra::EventEx::On<>> m_onFirstShit;
    Zendra::EventEx::On<std::int64_t, Zendra::EventEx::On<>> m_onThreeShit;
    Zendra::EventEx::On<std::shared_ptr<const Level>, std::shared_ptr<const Level>, Zendra::EventEx::On<>>
        m_onChangedLevel;
    Zendra::EventEx::On<> m_onBankruptcy;
    Zendra::EventEx::On<int, int> m_onSuperBet;
};

}  // namespace Moonfield
