// The captured piles' layout (game/rules/deck_layout.json) as text, against the shipped rules: a layout
// the parser accepts puts each card kind in exactly one group (a group may hold none) and has both
// first-round rules, and builds both piles.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Entity.h"
#include "game/scoring/CombinationTable.h"
#include "game/scoring/UserDeckLayout.h"
#include "tests/fuzz/FuzzData.h"
#include "tests/fuzz/FuzzInput.h"

using Moonfield::CombinationTable;
using Moonfield::UserDeckLayout;

namespace {

// The shipped rules are read from disk and parsed once, on the first call, and the same table
// serves every later run. Each input is then parsed as a layout against those rules, its groups
// are checked, and its piles are built under two temporary entities in the shared engine. A
// failure to read the rules stops the run, since no layout could be judged without them.
const CombinationTable& ShippedRules() {
    static const CombinationTable table = [] {
        std::ifstream file(std::string(GOSTOP_FUZZ_DATA_DIR) + "/" + CombinationTable::RULE_TABLE);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::optional<CombinationTable> parsed = CombinationTable::Parse(text, CombinationTable::RULE_TABLE);
        fuzz::Check(parsed.has_value(), "the shipped rules read");
        return std::move(*parsed);
    }();
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    engine::Engine& running = fuzz::HeadlessEngine();
    const std::string text(fuzz::Text(data, size));
    const std::optional<UserDeckLayout> layout = UserDeckLayout::Parse(ShippedRules(), text, "fuzz");
    if (!layout) return 0;
    // The loop takes the kinds as running from 0 to PEE_DOUBLE, so a kind added after PEE_DOUBLE
    // needs a new upper bound here.
    for (int kind = 0; kind <= static_cast<int>(Moonfield::Card::TYPE::PEE_DOUBLE); ++kind)
        fuzz::Check(std::count_if(layout->m_lstGroups.begin(), layout->m_lstGroups.end(),
                                  [kind](const UserDeckLayout::Group& group) {
                                      // A group counts once however often it lists the kind: a
                                      // kind listed twice in one group gives 1 and passes, while
                                      // the same kind in two groups gives 2 and fails.
                                      return std::count(group.m_lstCardType.begin(),
                                                        group.m_lstCardType.end(),
                                                        static_cast<Moonfield::Card::TYPE>(kind)) > 0;
                                  }) == 1,
                    "every card kind lies in one group");
    fuzz::Check(layout->m_playerRound && layout->m_enemyRound, "both seats have their first-round rule");
    engine::Entity* player = engine::Entity::Create("Player");
    engine::Entity* enemy = engine::Entity::Create("Enemy");
    const UserDeckLayout::Decks decks = layout->Build(player, enemy);
    fuzz::Check(decks.player && decks.enemy, "both piles are built");
    // One frame of a sixtieth of a second runs while both piles still exist.
    running.Tick(1.0 / 60);
    running.DestroyImmediate(player);
    running.DestroyImmediate(enemy);
    return 0;
}
