// The level table (game/levels.csv) as text: the rows of a table the loader accepts are levels from 1 with
// a bet that is not negative, each found by its level, and the levels past the table are made up.
#include <climits>

#include "game/play/Level.h"
#include "tests/fuzz/FuzzInput.h"

using Moonfield::Level;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    Level::ResetTable();
    if (!Level::LoadLevelData(fuzz::Text(data, size))) return 0;
    for (const auto& [number, level] : Level::levels()) {
        fuzz::Check(level && level->no() == number, "every row is its level");
        fuzz::Check(number >= 1, "levels start at 1");
        fuzz::Check(level->betMoney() >= 0, "no bet is negative");
        fuzz::Check(Level::GetLevel(number) == level, "every row is found by its level");
    }
    if (Level::levels().empty()) return 0;
    fuzz::Check(Level::maxLevel() == Level::levels().rbegin()->first,
                "the highest level is the table's last");
    if (Level::maxLevel() < INT_MAX) {
        const auto past = Level::GetLevelNoLimit(Level::maxLevel() + 1);
        fuzz::Check(past && past->isOverMaxLevel() && past->betMoney() > 0,
                    "a level past the table is made up");
    }
    return 0;
}
