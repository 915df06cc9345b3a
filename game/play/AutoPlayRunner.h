#pragma once
// Whole hands on the game's scene with both seats on auto play and the hand's questions answered at once
// by the computer's rules: the headless hands command and the hand benchmark play through it.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Engine.h"
#include "game/board/ResultInfo.h"

namespace Moonfield {

class Card;
class CombiInfo;
class UserDeck;
class UserHand;

class AutoPlayRunner {
public:
    // How one hand ended. `finished` is false when it did not end within the frame bound.
    struct HandResult {
        bool finished = false;
        bool draw = false;
        ResultInfo result;  // the settlement; default when the hand was a draw or did not end
    };

    // Loads the game's scene on a manual clock. `bZeroSpeed`: every flight and pause of the hand takes no
    // time; otherwise the stored speed preset paces the hand. Without `bAnswers` the hand's questions are
    // left to the screens (the player answers them).
    explicit AutoPlayRunner(bool bZeroSpeed = true, bool bAnswers = true);
    ~AutoPlayRunner();
    AutoPlayRunner(const AutoPlayRunner&) = delete;
    AutoPlayRunner& operator=(const AutoPlayRunner&) = delete;

    // One hand from the deal to its end, at most `iMaxFrames` frames of 1/60 s.
    HandResult PlayHand(int iMaxFrames = 5000);
    // Deals a hand and returns; the caller steps the engine. `bAutoPlay` off leaves the player's seat to
    // touches (the questions are still answered).
    void StartHand(bool bAutoPlay = true);

    engine::Engine& engine() { return m_engine; }

    // Adds `handler` to `event` (bAdd) or takes it off again: how the runners put their answers on.
    template <class Event, class Handler>
    static void Hook(bool bAdd, Event& event, const Handler& handler) {
        if (bAdd)
            event.Add(handler);
        else
            event.Delete(handler);
    }

private:
    // Puts the answers on the board's events (true) or takes them off again (false).
    void Attach(bool bAdd);

    engine::Engine m_engine;
    bool m_bAnswers = true;
    HandResult m_current;
    // Kept to take the answers off the board's events again when the runner goes.
    Zendra::EventEx::On<UserDeck*, UserDeck*, Zendra::EventEx::On<>, Zendra::EventEx::On<>> m_onGoStop;
    Zendra::EventEx::On<std::shared_ptr<const CombiInfo>, bool, Zendra::EventEx::On<bool>> m_onChongtong;
    Zendra::EventEx::On<std::vector<Card*>> m_onCardChoice;
    Zendra::EventEx::On<Card*> m_onCardType;
    Zendra::EventEx::On<UserHand*, Card*> m_onShake;
    Zendra::EventEx::On<Zendra::EventEx::On<>> m_onDraw;
    Zendra::EventEx::On<const ResultInfo*> m_onWin;
    Zendra::EventEx::On<const ResultInfo*> m_onLose;
    Zendra::EventEx::On<std::int64_t, Zendra::EventEx::On<>> m_onThreeShit;
};

}  // namespace Moonfield
