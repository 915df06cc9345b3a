#include "app/GameWindow.h"

#include "app/CardSprites.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/content/ContentAsset.h"
#include "engine/render/Renderer.h"
#include "game/board/PlayBoard.h"
#include "game/cards/Card.h"
#include "game/play/PlayManager.h"
#include "game/sound/SoundManager.h"
#include "shell/content/AssetManager.h"

using Moonfield::PlayBoard;

GameWindow::GameWindow(engine::Renderer& renderer, bool bSound)
    : m_renderer(renderer), m_runner(std::make_unique<Moonfield::PlayManagerRunner>(false)) {
    CardSprites::RegisterMarks(m_renderer.sprites());
    // Pictures by name come from the named-asset registry (its bundles) once it is running.
    m_renderer.sprites().setSource([](const std::string& name) {
        if (Zendra::AssetManager::isInitialized())
            if (const auto* asset = Zendra::AssetManager::LoadAsset<engine::ContentAsset>(name))
                return asset->bytes();
        return engine::SpriteBook::BuiltIn(name);
    });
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
}

GameWindow::~GameWindow() {
    PlayBoard::onChoiceShake.Delete(m_onChoiceShake);
}

engine::Engine& GameWindow::engine() {
    return m_runner->engine();
}

bool GameWindow::ready() const {
    return PlayBoard::instance() != nullptr;
}

bool GameWindow::WaitForData(double realSeconds) {
    return m_runner->WaitForData(realSeconds);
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

bool GameWindow::DrawIfChanged() {
    CardSprites::RegisterCards(m_renderer.sprites(), m_runner->engine());
    return m_renderer.DrawIfChanged(m_runner->engine());
}
