#pragma once
// The game's board as the window and the screenshots show it: the game's scene with its services drawn
// by the renderer, whole games played one after another through the play manager at the normal speed,
// once the player's data is loaded, with the computer's answers to the hand's questions and the popups
// answered as the headless games answer them. The player's seat waits for a click on one of its cards;
// when nobody clicks within a few seconds the computer throws for it, so a hand nobody touches plays
// itself. The progress is stored on the device after every settled hand.
#include <memory>

#include "core/events/EventEx.h"
#include "game/play/PlayManagerRunner.h"

namespace engine {
class Engine;
class Renderer;
}  // namespace engine
namespace Moonfield {
class Card;
}  // namespace Moonfield

class GameWindow {
public:
    // Seconds the player's turn waits for a click before the computer throws for it.
    static constexpr double AUTO_THROW_SECONDS = 3.0;
    // Seconds an ended hand stays on the board before the next is dealt.
    static constexpr double NEXT_HAND_SECONDS = 3.0;

    // Loads the scene with its services; the first hand is dealt once the player's data is loaded, which
    // the frames wait for. `sound`: the game's effects play through the registered
    // clips (the program registers the synthesised ones).
    GameWindow(engine::Renderer& renderer, bool bSound);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs frames until the player's data is loaded (the first hand is then dealt by the next frame),
    // for at most `realSeconds` of real time; false when it did not come by then or the game's own data
    // keeps every game from being played (PlayManager::notReadyReason says why).
    bool WaitForData(double realSeconds);

    // One frame of `seconds` of game time (the input of the frame already given to the event system).
    void Frame(double seconds);
    // Draws the board into the renderer's frame.
    void Draw();
    // Draws it only when it would look different from the last drawing; false when the frame is kept.
    bool DrawIfChanged();

    engine::Engine& engine();
    // The board was placed (false, after an error log, when the game's data could not be read).
    bool ready() const;
    // Hands dealt so far (a drawn hand's replay counts again).
    int handsDealt() const { return m_iHands; }
    // The hand being played, or the last one, as the play manager settled it.
    const Moonfield::PlayManagerRunner::Hand& hand() const { return m_runner->current(); }

private:
    void StartHand();

    engine::Renderer& m_renderer;
    std::unique_ptr<Moonfield::PlayManagerRunner> m_runner;
    Zendra::EventEx::On<Moonfield::Card*> m_onChoiceShake;
    double m_fWaited = 0;
    double m_fEnded = 0;
    int m_iHands = 0;
};
