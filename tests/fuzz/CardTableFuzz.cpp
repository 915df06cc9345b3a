// The card table (game/cards.json) beside the shipped bonus-card table: a table the loader accepts is the
// whole deck with its bomb placeholder.
#include "tests/fuzz/CardTableCheck.h"
#include "tests/fuzz/FuzzData.h"

using Moonfield::CardTemplates;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::HeadlessEngine();
    const fuzz::DataFolder& folder = fuzz::DataFolder::Get();
    static const bool shipped = (folder.CopyShipped(CardTemplates::BONUS_CARD_TABLE), true);
    (void)shipped;
    folder.Write(CardTemplates::CARD_TABLE, fuzz::Text(data, size));
    if (const auto templates = CardTemplates::Load()) fuzz::CheckCardTables(*templates);
    return 0;
}
