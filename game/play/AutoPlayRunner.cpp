#include "game/play/AutoPlayRunner.h"

#include <memory>

#include "core/components/NetworkStatus.h"
#include "engine/Entity.h"
#include "game/board/PlayBoard.h"
#include "game/board/PlaySpeedControl.h"
#include "game/cards/Card.h"
#include "game/play/PlayManager.h"
#include "game/scene/GameScene.h"
#include "game/sound/SoundManager.h"

namespace Moonfield {

using Zendra::EventEx::On;

AutoPlayRunner::AutoPlayRunner(bool bZeroSpeed, bool bAnswers)
    : m_engine(std::make_unique<engine::ManualClock>()), m_bAnswers(bAnswers) {
    GameScene::Register(m_engine);
    // The application's services the hands ask for, placed as a first scene places them (they outlive
    // scene loads), so that none is made on demand with an error line.
    if (!Zendra::NetworkStatus::IsInstantiated())
        engine::Entity::Create("Zendra.NetworkStatus")->AddComponent<Zendra::NetworkStatus>();
    if (!SoundManager::IsInstantiated())
        engine::Entity::Create("Moonfield.SoundManager")->AddComponent<SoundManager>();
    m_engine.LoadScene(GameScene::NAME);
    m_engine.Tick(1.0 / 60);
    // Zero speed holds also when remote configuration arrives and the board reloads its preset.
    if (bZeroSpeed) PlaySpeedControl::SetFixedSpeed(PlaySpeed{});
    // The computer stops as soon as it may, confirms a chongtong, takes the first of two floor cards and
    // counts the double-use card as a double junk; the notices have no listener and go on, but for the
    // third ppeok's: its OK finishes the game (and readies the next), which is the next hand's start here.
    m_onGoStop = On<UserDeck*, UserDeck*, On<>, On<>>([](UserDeck*, UserDeck*, On<>, On<> stop) { stop(); });
    m_onChongtong = On<std::shared_ptr<const CombiInfo>, bool, On<bool>>(
        [](std::shared_ptr<const CombiInfo>, bool, On<bool> confirm) { confirm(true); });
    m_onCardChoice =
        On<std::vector<Card*>>([](std::vector<Card*> two) { PlayBoard::OnSelectCard(two.front()); });
    m_onCardType = On<Card*>([](Card* card) {
        card->SetType(Card::TYPE::PEE_DOUBLE);
        PlayManager::ReqSelectCardType(card);
    });
    m_onShake = On<UserHand*, Card*>([](UserHand*, Card* card) { PlayManager::ReqThrowCard(card); });
    m_onDraw = On<On<>>([this](On<>) { m_current.draw = true; });
    m_onWin = On<const ResultInfo*>([this](const ResultInfo* info) { m_current.result = *info; });
    m_onLose = m_onWin;
    m_onThreeShit = On<std::int64_t, On<>>([](std::int64_t, On<>) {});
    Attach(true);
}

AutoPlayRunner::~AutoPlayRunner() {
    Attach(false);
    PlayBoard::ClearPlayBoard();
    m_engine.Quit();
    PlaySpeedControl::SetFixedSpeed(std::nullopt);
}

void AutoPlayRunner::Attach(bool bAdd) {
    const auto hook = [bAdd](auto& event, const auto& handler) {
        AutoPlayRunner::Hook(bAdd, event, handler);
    };
    hook(PlayBoard::onDraw, m_onDraw);
    hook(PlayBoard::onPlayerWin, m_onWin);
    hook(PlayBoard::onPlayerLose, m_onLose);
    if (!m_bAnswers) return;
    hook(PlayBoard::onChoiceGoStop, m_onGoStop);
    hook(PlayBoard::onChongtong, m_onChongtong);
    hook(PlayBoard::onAskCardChoice, m_onCardChoice);
    hook(PlayBoard::onChoiceCardType, m_onCardType);
    hook(PlayBoard::onAlertShake, m_onShake);
    hook(PlayBoard::onThreeShit, m_onThreeShit);
}

void AutoPlayRunner::StartHand(bool bAutoPlay) {
    m_current = HandResult{};
    PlayBoard::SetAutoPlay(bAutoPlay);
    PlayManager::ReqStartPlay(false, 0);
}

AutoPlayRunner::HandResult AutoPlayRunner::PlayHand(int iMaxFrames) {
    StartHand(true);
    for (int frame = 0; frame < iMaxFrames; ++frame) {
        if (PlayBoard::isFinishPlay()) {
            m_current.finished = true;
            break;
        }
        m_engine.Tick(1.0 / 60);
    }
    return m_current;
}

}  // namespace Moonfield
