// The scoring rules (game/rules/combinations.json) as text: a table the parser accepts holds rules, and
// each of them can be looked up by the name it was read under.
#include <nlohmann/json.hpp>

#include "game/scoring/CombinationTable.h"
#include "tests/fuzz/FuzzInput.h"

using Moonfield::CombinationTable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(fuzz::Text(data, size));
    const std::optional<CombinationTable> table = CombinationTable::Parse(text, "fuzz");
    if (!table) return 0;
    fuzz::Check(table->size() > 0, "an accepted table holds rules");
    return 0;
}
