/*
 * Wires a play runner to a renderer and the game's services, and forwards the program's calls to
 * them. The constructor sets the hook that places the screens, builds the runner, then installs
 * the desktop bridge, the picture source, the sound and two listeners: one for stored hands, one
 * for board status. After that the caller alternates Frame, which advances the runner, with a draw
 * call that reads the runner's engine. The bridge, the hook and the status observer live in shared
 * static state, so the destructor has to take them back.
 */
#include "app/GameWindow.h"

#include "app/CardSprites.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/content/ContentAsset.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlDesktopBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/PlayBoard.h"
#include "game/play/PlayManager.h"
#include "game/scene/GameScene.h"
#include "game/sound/SoundManager.h"
#include "online/ads/UIAdvertPanel.h"
#include "screens/game/scene/GameScreens.h"
#include "screens/game/shell/UIInGame.h"
#include "shell/content/AssetManager.h"

using Moonfield::PlayBoard;

namespace {

// The store notice: a band across the top of the board, over everything else on it.
constexpr float NOTICE_HEIGHT = 72;
constexpr int NOTICE_FONT_SIZE = 22;
constexpr int NOTICE_SORT_ORDER = 1000;
const engine::Color NOTICE_BACK{0.55f, 0.05f, 0.05f, 0.9f};
const engine::Color NOTICE_TEXT{1, 1, 1, 1};

// The scene the runner loads carries the screens; the player answers, the runner only watches.
std::unique_ptr<Moonfield::PlayManagerRunner> MakeRunner() {
    // Set before the runner is constructed, because the scene it loads reads this hook to place
    // its screens.
    Moonfield::GameScene::placeScreens = &Moonfield::GameScreens::Place;
    return std::make_unique<Moonfield::PlayManagerRunner>(false, false);
}

}  // namespace

GameWindow::GameWindow(engine::Renderer& renderer, bool bSound)
    : m_renderer(renderer), m_runner(MakeRunner()) {
    CardSprites::RegisterMarks(m_renderer.sprites());
    m_bridge = std::make_unique<engine::SdlDesktopBridge>(m_renderer);
    // Install gets a bare pointer; m_bridge keeps the ownership, so the destructor must uninstall
    // it before the bridge is freed.
    engine::DesktopBridge::Install(m_bridge.get());
    // Pictures by name come from the named-asset registry (its bundles) once it is running.
    m_renderer.sprites().setSource([](const std::string& name) {
        // A registry that is not running yet, or one without this name, falls through to the
        // built-in pictures.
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
    // A rewarded advert is watched on the window's panel, with its countdown and close button.
    Zendra::Ads::UIAdvertPanel::Place();
    // Runs after each save attempt: a failed one shows the notice and the next successful one
    // hides it again.
    m_runner->OnStored(
        [this](const Moonfield::PlayManagerRunner::Hand& hand) { ShowStoreFailed(!hand.stored); });
    // Every deal counts, a drawn hand's replay too.
    m_onStatus = Zendra::EventEx::On<PlayBoard::STATUS>([this](PlayBoard::STATUS status) {
        if (status == PlayBoard::STATUS::DISTRIBUTE) ++m_iHands;
    });
    PlayBoard::currentStatus.AddObserver(m_onStatus, false);
}

GameWindow::~GameWindow() {
    PlayBoard::currentStatus.DelObserver(m_onStatus);
    // Reset by hand: members are destroyed in reverse order of declaration, which would free the
    // bridge while the runner still exists.
    m_runner.reset();
    Moonfield::GameScene::placeScreens = nullptr;
    // Another bridge may have been installed since; only this window's own is removed.
    if (engine::DesktopBridge::Installed() == m_bridge.get()) engine::DesktopBridge::Install(nullptr);
}

bool GameWindow::quitRequested() const {
    return engine::Application::isQuitRequested();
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

bool GameWindow::PressPlay() {
    auto* inGame = m_runner->engine().FindObjectOfType<Moonfield::UIInGame>();
    if (!inGame) return false;
    inGame->OnClickPlay();
    // The click itself reports nothing, so the answer is read from the play manager's state
    // afterwards.
    return Moonfield::PlayManager::isDataLoaded && Moonfield::PlayManager::notReadyReason().empty();
}

engine::Entity* GameWindow::storeFailedNotice() const {
    engine::Entity* notice = m_storeFailedNotice.get();
    return notice && notice->activeSelf() ? notice : nullptr;
}

void GameWindow::ShowStoreFailed(bool bShow) {
    if (engine::Entity* notice = m_storeFailedNotice.get()) {
        notice->SetActive(bShow);
        return;
    }
    engine::Entity* board = m_runner->engine().Find("Game");
    // Hiding a notice that was never made needs no work, and without a board there is no parent to
    // put one on.
    if (!bShow || !board) return;
    engine::Entity* notice = engine::RectTransform::CreateEntity("StoreFailedNotice", board);
    auto* rect = static_cast<engine::RectTransform*>(notice->transform());
    // Anchored to both top corners with the pivot on the top edge, the band takes the board's full
    // width and hangs 72 units down from the top.
    rect->setAnchorMin({0, 1});
    rect->setAnchorMax({1, 1});
    rect->setPivot({0.5f, 1});
    rect->setSizeDelta({0, NOTICE_HEIGHT});
    auto* canvas = notice->AddComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(NOTICE_SORT_ORDER);
    auto* back = notice->AddComponent<engine::Image>();
    back->setColor(NOTICE_BACK);
    // Neither the band nor its text takes clicks, so whatever lies beneath stays usable.
    back->setRaycastTarget(false);
    engine::Entity* text = engine::RectTransform::CreateEntity("Text", notice);
    auto* textRect = static_cast<engine::RectTransform*>(text->transform());
    textRect->setAnchorMin({0, 0});
    textRect->setAnchorMax({1, 1});
    textRect->setSizeDelta({-24, 0});
    auto* label = text->AddComponent<engine::Label>();
    label->setText(STORE_FAILED_TEXT);
    label->setFontSize(NOTICE_FONT_SIZE);
    label->setColor(NOTICE_TEXT);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    label->setRaycastTarget(false);
    m_storeFailedNotice = notice;
}

void GameWindow::Frame(double seconds) {
    m_runner->Tick(seconds);
}

void GameWindow::Draw() {
    CardSprites::RegisterCards(m_renderer.sprites(), m_runner->engine());
    m_renderer.Draw(m_runner->engine());
}

bool GameWindow::DrawIfChanged() {
    // Cards are registered before the comparison, as in Draw; on false the window loop skips
    // Present.
    CardSprites::RegisterCards(m_renderer.sprites(), m_runner->engine());
    return m_renderer.DrawIfChanged(m_runner->engine());
}
