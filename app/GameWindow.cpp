#include "app/GameWindow.h"

#include "app/CardSprites.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/render/Renderer.h"
#include "game/board/PlayBoard.h"
#include "game/board/PlaySpeedControl.h"
#include "game/board/PlaySpeedPresets.h"
#include "game/cards/Card.h"
#include "game/defines/Defines.h"
#include "game/play/PlayManager.h"
#include "game/sound/SoundManager.h"
#include "screens/framework/focus/UIEventManager.h"
#include "screens/framework/popups/UIPopupYesNo.h"

using Moonfield::PlayBoard;

GameWindow::GameWindow(engine::Renderer& renderer, bool bSound)
    : m_renderer(renderer), m_runner(std::make_unique<Moonfield::PlayManagerRunner>(false)) {
    const Moonfield::PlaySpeed normal = Moonfield::PlaySpeedPresets::GetSpeed(Moonfield::SPEED::SPEED_NORMAL);
    Moonfield::PlaySpeedControl::setCurrentSpeed(normal);
    Moonfield::Card::openSpeed = normal.cardFlipSpeed;
    CardSprites::RegisterMarks(m_renderer.sprites());
    if (bSound) {
        // Placed when there is none: once one was destroyed the service is not made on demand again.
        if (!Moonfield::SoundManager::IsInstantiated())
            engine::Entity::Create("SoundManager")->AddComponent<Moonfield::SoundManager>();
        if (Moonfield::SoundManager* sound = Moonfield::SoundManager::Instance()) sound->LoadClips();
    }
    // A click on a card that can shake asks first; nobody else asks here, so the click shakes.
    m_onChoiceShake = Zendra::EventEx::On<Moonfield::Card*>(
        [](Moonfield::Card* card) { Moonfield::PlayManager::ReqShake(card); });
    PlayBoard::onChoiceShake.Add(m_onChoiceShake);
    m_onEscape = Zendra::EventEx::On<>(this, &GameWindow::OnEscape);
    Zendra::UIEventManager::onInputEscape.Add(m_onEscape);
}

GameWindow::~GameWindow() {
    PlayBoard::onChoiceShake.Delete(m_onChoiceShake);
    Zendra::UIEventManager::onInputEscape.Delete(m_onEscape);
}

void GameWindow::OnEscape() {
    // The back key that no popup took asks whether to quit, also mid-hand; without the question, it quits.
    const bool asked = Zendra::UIPopupYesNo::RequestOpen(
                           Moonfield::Defines::Text::APPLICATION_QUIT_TITLE,
                           Moonfield::Defines::Text::APPLICATION_QUIT_MESSAGE, [this] { m_bQuit = true; },
                           nullptr) != nullptr;
    if (!asked) m_bQuit = true;
}

engine::Engine& GameWindow::engine() {
    return m_runner->engine();
}

bool GameWindow::ready() const {
    return PlayBoard::instance() != nullptr;
}

void GameWindow::StartHand() {
    ++m_iHands;
    m_fWaited = 0;
    m_fEnded = 0;
    // The player's seat is the touch's: the computer throws for it only once the wait has run out.
    m_runner->Next(false);
}

void GameWindow::Frame(double seconds) {
    m_runner->Tick(seconds);
    if (m_iHands == 0) {
        // The game service answers on its own thread; until then the board stays empty and drawn.
        if (Moonfield::PlayManager::isDataLoaded) StartHand();
        return;
    }
    if (m_runner->isOver()) {
        m_fEnded += seconds;
        if (m_fEnded >= NEXT_HAND_SECONDS) StartHand();
        return;
    }
    PlayBoard* board = PlayBoard::instance();
    if (!board || !board->isWaitingForThrow()) {
        m_fWaited = 0;
        return;
    }
    m_fWaited += seconds;
    if (m_fWaited < AUTO_THROW_SECONDS) return;
    m_fWaited = 0;
    // Auto play switched on mid-turn throws the computer's choice at once; off again, the next turn
    // waits for a click again.
    PlayBoard::SetAutoPlay(true);
    PlayBoard::SetAutoPlay(false);
}

void GameWindow::Draw() {
    CardSprites::RegisterCards(m_renderer.sprites(), m_runner->engine());
    m_renderer.Draw(m_runner->engine());
}
