// Whole hands on the game's scene, headless, both seats on auto play, with the all-zero speed preset:
// the deal, every turn and the end of the hand through the engine's frames, one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "game/board/PlayBoard.h"
#include "game/board/PlaySpeedControl.h"
#include "game/cards/Card.h"
#include "game/play/PlayManager.h"
#include "game/scene/GameScene.h"
#include "game/scoring/UserDeck.h"

namespace {

using namespace Moonfield;
using Zendra::EventEx::On;

class HandTable {
public:
    HandTable() : engine(std::make_unique<engine::ManualClock>()) {
        GameScene::Register(engine);
        engine.LoadScene(GameScene::NAME);
        engine.Tick(1.0 / 60);
        PlaySpeedControl::setCurrentSpeed(PlaySpeed{});
        // The questions answered at once by the computer's rules; the notices have no listener and go on.
        PlayBoard::onChoiceGoStop.Add(
            On<UserDeck*, UserDeck*, On<>, On<>>([](UserDeck*, UserDeck*, On<>, On<> stop) { stop(); }));
        PlayBoard::onChongtong.Add(On<std::shared_ptr<const CombiInfo>, bool, On<bool>>(
            [](std::shared_ptr<const CombiInfo>, bool, On<bool> confirm) { confirm(true); }));
        PlayBoard::onAskCardChoice.Add(
            On<std::vector<Card*>>([](std::vector<Card*> two) { PlayBoard::OnSelectCard(two.front()); }));
        PlayBoard::onChoiceCardType.Add(On<Card*>([](Card* card) {
            card->SetType(Card::TYPE::PEE_DOUBLE);
            PlayManager::ReqSelectCardType(card);
        }));
        PlayBoard::onAlertShake.Add(
            On<UserHand*, Card*>([](UserHand*, Card* card) { PlayManager::ReqThrowCard(card); }));
        PlayBoard::onDraw.Add(On<On<>>([](On<>) {}));
    }
    ~HandTable() {
        PlayBoard::ClearPlayBoard();
        engine.Quit();
    }

    // One hand from the deal to its end; false when it did not end within the bound.
    bool PlayHand() {
        PlayBoard::SetAutoPlay(true);
        PlayManager::ReqStartPlay(false, 0);
        for (int frame = 0; frame < 5000; ++frame) {
            if (PlayBoard::isFinishPlay()) return true;
            engine.Tick(1.0 / 60);
        }
        return false;
    }

    engine::Engine engine;
};

void BM_WholeHandAutoPlay(benchmark::State& state) {
    HandTable table;
    std::int64_t unfinished = 0;
    for (auto _ : state)
        if (!table.PlayHand()) ++unfinished;
    state.counters["hands/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["unfinished"] = static_cast<double>(unfinished);
}
BENCHMARK(BM_WholeHandAutoPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
