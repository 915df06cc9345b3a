// The bonus-card table (game/bonus_cards.json) beside the shipped card table: what the loader accepts
// gives bonus cards that are neither repeated nor cards of the deck.
#include "tests/fuzz/CardTableCheck.h"
#include "tests/fuzz/FuzzData.h"

using Moonfield::CardTemplates;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::HeadlessEngine();
    const fuzz::DataFolder& folder = fuzz::DataFolder::Get();
    static const bool shipped = (folder.CopyShipped(CardTemplates::CARD_TABLE), true);
    (void)shipped;
    folder.Write(CardTemplates::BONUS_CARD_TABLE, fuzz::Text(data, size));
    if (const auto templates = CardTemplates::Load()) fuzz::CheckCardTables(*templates);
    return 0;
}
