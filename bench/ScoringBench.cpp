// Scoring costs: re-scoring both full captured piles from scratch, and one card captured into a pile
// and taken out again with the re-scores and announcements each change makes (the opponent's included).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "game/board/CardGroup.h"
#include "game/cards/CardTemplates.h"
#include "game/scoring/Calculator.h"
#include "game/scoring/CombinationTable.h"
#include "game/scoring/EnemyDeck.h"
#include "game/scoring/PlayerDeck.h"
#include "game/scoring/UserDeckLayout.h"

namespace {

using namespace Moonfield;

// Both piles from the shipped rules, the player's holding 22 cards (9 junk points) and the
// computer's 11 (7 junk points).
class Table {
public:
    Table() : engine(std::make_unique<engine::ManualClock>()) {
        CardTemplates::Load();
        rules = CombinationTable::Load();
        if (rules) layout = UserDeckLayout::Load(*rules);
        if (!layout) return;
        decks = layout->Build(nullptr, nullptr);
        engine.Tick(1.0 / 60);
        Give(decks.player, {100, 300, 800, 201, 401, 801, 1001, 102, 202, 302, 602,
                            902, 103, 104, 203, 204, 303, 304,  403, 404, 503, 1002});
        Give(decks.enemy, {1100, 501, 502, 702, 603, 604, 703, 704, 803, 804, 903});
        Calculator::onChangedCombiInfos.Add(
            [this](Calculator*, const CombiInfoList&, Card*) { ++announced; });
        Calculator::onAddNewCombi.Add([this](Calculator*, CombiInfoPtr) { ++announced; });
    }
    ~Table() {
        Calculator::onChangedCombiInfos.DeleteAll();
        Calculator::onAddNewCombi.DeleteAll();
    }
    bool ready() const { return decks.player && decks.enemy; }

    Card* MakeCard(int id) {
        engine::Entity* made = engine.Instantiate("Card_" + std::to_string(id));
        engine.Tick(1.0 / 60);
        return made ? made->GetComponent<Card>() : nullptr;
    }
    void Give(UserDeck* deck, const std::vector<int>& ids) {
        for (int id : ids)
            if (Card* card = MakeCard(id))
                if (CardGroup* group = deck->GetGroup(card->type())) group->SetCard(card);
    }

    engine::Engine engine;
    std::optional<CombinationTable> rules;
    std::optional<UserDeckLayout> layout;
    UserDeckLayout::Decks decks;
    long announced = 0;
};

void BM_ScoreBothFullPilesFromScratch(benchmark::State& state) {
    Table table;
    if (!table.ready()) return state.SkipWithError("the shipped rules did not load");
    std::vector<Calculator*> calculators = table.decks.player->calculators();
    for (Calculator* calculator : table.decks.enemy->calculators()) calculators.push_back(calculator);
    for (auto _ : state) {
        for (Calculator* calculator : calculators) calculator->ClearCombies();
        for (Calculator* calculator : calculators) calculator->OnAddCard(calculator->group(), nullptr);
        benchmark::DoNotOptimize(table.decks.player->scoreValue());
    }
    state.counters["announcements"] =
        benchmark::Counter(static_cast<double>(table.announced), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScoreBothFullPilesFromScratch);

void BM_CaptureOneCardAndTakeItBack(benchmark::State& state) {
    Table table;
    if (!table.ready()) return state.SkipWithError("the shipped rules did not load");
    // The tenth junk point: the player's junk count starts to score and the opponent's junk penalty
    // appears, then both go again.
    Card* card = table.MakeCard(504);
    CardGroup* junk = table.decks.player->GetGroup(Card::TYPE::PEE_A);
    for (auto _ : state) {
        junk->SetCard(card);
        junk->UnsetCard(card, nullptr);
    }
    state.counters["announcements"] =
        benchmark::Counter(static_cast<double>(table.announced), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CaptureOneCardAndTakeItBack);

}  // namespace
