#pragma once
// The game as the window and the screenshots show it: the game's scene with its screens and services
// drawn by the renderer, on the play menu until the player presses Play. From there every question is the
// player's: the cards are thrown by clicks, the popups answered with the mouse, the result confirmed with
// OK, which readies the next game; auto play throws for the player when switched on. The progress is
// stored on the device after every settled hand; while the last save failed a notice across the top of
// the board says so (the progress stays in memory for the next save). The back key that no popup takes
// asks whether to quit.
#include <memory>
#include <string>

#include "core/events/EventEx.h"
#include "engine/Object.h"
#include "game/play/PlayManagerRunner.h"

namespace engine {
class Engine;
class Entity;
class DesktopBridge;
class Renderer;
}  // namespace engine

class GameWindow {
public:
    // The notice shown while the last settled hand's progress could not be stored.
    static constexpr const char* STORE_FAILED_TEXT =
        "진행 상황을 저장하지 못했습니다. 다음 판이 끝나면 다시 저장합니다.";

    // Loads the scene with its screens and services; Play deals once the player's data is loaded, which
    // the frames deliver. `sound`: the game's effects play through the registered
    // clips (the program registers the synthesised ones).
    GameWindow(engine::Renderer& renderer, bool bSound);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs frames until the player's data is loaded (Play then deals), for at most `realSeconds` of real
    // time; false when it did not come by then or the game's own data keeps every game from being played
    // (PlayManager::notReadyReason says why).
    bool WaitForData(double realSeconds);
    // Presses the play menu's Play, as the player does; false when it was refused (no data yet, no menu).
    bool PressPlay();

    // One frame of `seconds` of game time (the input of the frame already given to the event system).
    void Frame(double seconds);
    // Draws the board into the renderer's frame.
    void Draw();
    // Draws it only when it would look different from the last drawing; false when the frame is kept.
    bool DrawIfChanged();

    engine::Engine& engine();
    // The board was placed (false, after an error log, when the game's data could not be read).
    bool ready() const;
    // The player answered yes to the quit question; the program's loop ends.
    bool quitRequested() const;
    // Hands dealt so far (a drawn hand's replay counts again).
    int handsDealt() const { return m_iHands; }
    // The hand being played, or the last one, as the play manager settled it.
    const Moonfield::PlayManagerRunner::Hand& hand() const { return m_runner->current(); }
    // The notice that the progress could not be stored, while it shows; none otherwise.
    engine::Entity* storeFailedNotice() const;

private:
    // Shows or hides the notice, made on the board the first time it shows.
    void ShowStoreFailed(bool bShow);

    engine::Renderer& m_renderer;
    std::unique_ptr<Moonfield::PlayManagerRunner> m_runner;
    // Shows the operator's pictures on the renderer and opens links in the desktop's browser.
    std::unique_ptr<engine::DesktopBridge> m_bridge;
    engine::Ref<engine::Entity> m_storeFailedNotice;
    Zendra::EventEx::On<Moonfield::PlayBoard::STATUS> m_onStatus;
    int m_iHands = 0;
};
