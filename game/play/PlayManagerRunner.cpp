#include "game/play/PlayManagerRunner.h"

#include <chrono>
#include <thread>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "game/board/PlayBoard.h"
#include "game/play/AutoPlayRunner.h"
#include "game/play/PlayManager.h"
#include "game/scene/GameServices.h"
#include "online/CloudManager.h"

namespace Moonfield {

using Zendra::EventEx::On;

namespace {

std::unique_ptr<AutoPlayRunner> MakeRunner(bool bZeroSpeed, bool bAnswers) {
    GameServices::placeServices = true;
    return std::make_unique<AutoPlayRunner>(bZeroSpeed, bAnswers);
}

}  // namespace

PlayManagerRunner::PlayManagerRunner(bool bZeroSpeed, bool bAnswers)
    : m_hands(MakeRunner(bZeroSpeed, bAnswers)), m_bAnswers(bAnswers) {
    // The first deal of the hand, before a card moves; a replayed draw keeps what the first one saw.
    m_onStatus = On<PlayBoard::STATUS>([this](PlayBoard::STATUS status) {
        if (status != PlayBoard::STATUS::DISTRIBUTE) return;
        // Watching only, nobody calls Next: a deal after a settled hand starts the next one.
        if (m_bSettled) {
            m_current = Hand{};
            m_bSettled = false;
        }
        if (m_current.draws > 0) return;
        m_current.superBet = PlayBoard::superBetMultiplier();
        m_current.level = PlayManager::userLevel().Value();
        m_current.bet = PlayManager::currentBet();
        m_current.playerBefore = PlayManager::playerMoney().Value();
        if (m_current.bankrupt) m_current.restoredMoney = m_current.playerBefore - m_iMoneySeen;
        m_iMoneySeen = m_current.playerBefore;
        m_current.enemyBefore = PlayManager::enemyMoney().Value();
    });
    // The draw notice's OK replays the hand; a popup answers after the frame that raised it.
    m_onDraw = On<On<>>([this](On<> confirm) {
        ++m_current.draws;
        if (m_bAnswers) m_pending = confirm;
    });
    m_onResult = On<const ResultInfo*>([this](const ResultInfo* info) {
        m_current.result = *info;
        m_bSettled = true;
    });
    m_onFirstShit = On<std::int64_t, On<>>([this](std::int64_t, On<> confirm) {
        ++m_current.firstShits;
        const std::int64_t now = PlayManager::playerMoney().Value();
        m_current.firstShitMoney += now - m_iMoneySeen;
        m_iMoneySeen = now;
        confirm();
    });
    // The third ppeok's notice finishes the game on its OK, which the next PlayHand gives.
    m_onThreeShit = On<std::int64_t, On<>>([this](std::int64_t, On<> confirm) {
        m_current.threeShit = true;
        m_current.result = PlayManager::lastResult();
        m_finish = confirm;
        m_bSettled = true;
    });
    m_onChangedLevel = On<std::shared_ptr<const Level>, std::shared_ptr<const Level>, On<>>(
        [this](std::shared_ptr<const Level>, std::shared_ptr<const Level>, On<> confirm) {
            ++m_current.levelUps;
            confirm();
        });
    // The bankruptcy popup without an advert: the money restored, then the next game.
    m_onBankruptcy = On<>([this] {
        m_current.bankrupt = true;
        // The restore readies the game at once, and the deal takes the money it gave (see m_onStatus).
        m_iMoneySeen = PlayManager::playerMoney().Value();
        PlayManager::RestorePlayerMoney(On<>(&PlayManager::ReqReadyOrTitle));
    });
    m_onSuperBet = On<int, int>([this](int, int) {
        ++m_current.superBetOffers;
        PlayManager::OnPassSuperBet();
    });
    Attach(true);
}

PlayManagerRunner::~PlayManagerRunner() {
    Attach(false);
    m_hands.reset();
    GameServices::placeServices = false;
}

engine::Engine& PlayManagerRunner::engine() {
    return m_hands->engine();
}

void PlayManagerRunner::Attach(bool bAdd) {
    const auto hook = [bAdd](auto& event, const auto& handler) {
        AutoPlayRunner::Hook(bAdd, event, handler);
    };
    if (bAdd)
        PlayBoard::currentStatus.AddObserver(m_onStatus, false);
    else
        PlayBoard::currentStatus.DelObserver(m_onStatus);
    hook(PlayBoard::onDraw, m_onDraw);
    hook(PlayBoard::onPlayerWin, m_onResult);
    hook(PlayBoard::onPlayerLose, m_onResult);
    // The popups' answers are the player's when only watching; a handler here would hold them up.
    if (!m_bAnswers) return;
    hook(PlayBoard::onFirstShit, m_onFirstShit);
    hook(PlayBoard::onThreeShit, m_onThreeShit);
    hook(PlayManager::onChangedLevel, m_onChangedLevel);
    hook(PlayManager::onUserBankruptcy, m_onBankruptcy);
    hook(PlayManager::onSuperBet, m_onSuperBet);
}

void PlayManagerRunner::Tick() {
    Tick(1.0 / 60);
}

void PlayManagerRunner::Tick(double seconds) {
    m_hands->engine().Tick(seconds);
    if (m_bSettled && !m_current.finished) TakeMoneyAfter();
}

bool PlayManagerRunner::WaitForData(double fRealSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(fRealSeconds);
    for (;;) {
        Tick();
        if (!PlayManager::notReadyReason().empty()) return false;
        if (PlayManager::isDataLoaded) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PlayManagerRunner::Next(bool bAutoPlay) {
    PlayBoard::SetAutoPlay(bAutoPlay);
    if (m_pending) {
        const On<> replay = m_pending;
        m_pending = nullptr;
        replay();
        return;
    }
    m_current = Hand{};
    m_bSettled = false;
    if (!m_bStarted) {
        m_bStarted = true;
        PlayManager::ReqReadyGame();
    } else if (m_finish) {
        const On<> finish = m_finish;
        m_finish = nullptr;
        finish();
    } else {
        PlayManager::ReqFinishGame();
    }
}

void PlayManagerRunner::TakeMoneyAfter() {
    const bool bJustSettled = m_bSettled && !m_current.finished;
    m_current.finished = m_bSettled;
    m_current.playerAfter = PlayManager::playerMoney().Value();
    m_current.enemyAfter = PlayManager::enemyMoney().Value();
    if (!bJustSettled) return;
    // The progress on the device at once, so that a run killed at any point keeps the settled hand.
    m_current.stored =
        Zendra::CloudStore::CloudManager::SaveLocal() == Zendra::CloudStore::RESULT_CODE::SUCCESS;
    if (m_onStored) m_onStored(m_current);
}

PlayManagerRunner::Hand PlayManagerRunner::PlayHand(int iMaxFrames) {
    // A draw left waiting by an earlier bound is not replayed: the next game starts.
    m_pending = nullptr;
    Next(true);
    for (int frame = 0; frame < iMaxFrames && !m_bSettled && !engine::Application::isQuitRequested();
         ++frame) {
        if (m_pending) Next(true);
        if (!m_bSettled) Tick();
    }
    TakeMoneyAfter();
    return m_current;
}

}  // namespace Moonfield
