// The opponents' bankroll lists (game/enemy_money.json): lists the loader accepts have weights that are not
// negative, at least one above 0, positive multipliers, write back the same, and every draw is one of their multipliers.
#include <algorithm>
#include <cmath>

#include "engine/text/JsonRecord.h"
#include "game/ai/AIPlayManager.h"
#include "tests/fuzz/FuzzData.h"
#include "tests/fuzz/FuzzInput.h"

using Moonfield::AIPlayManager;
using Moonfield::RandomBaseMoney;

namespace {

// Both lists of a loaded file pass through the same checks: the entries first, then one draw from
// a list built on them. Afterwards the pair is written as JSON, read and written again, and the
// two texts must match.
void CheckList(const RandomBaseMoney::Record& record) {
    bool drawable = false;
    for (const Moonfield::BaseMoney& entry : record.m_lstBetMoney) {
        fuzz::Check(std::isfinite(entry.proportion()) && entry.proportion() >= 0,
                    "every weight is a number, not negative");
        fuzz::Check(entry.value() > 0, "every multiplier is positive");
        drawable = drawable || entry.proportion() > 0;
    }
    // Building comes before the test for an empty list, so a list with no entries is still
    // constructed but never drawn from.
    RandomBaseMoney list(record);
    if (record.m_lstBetMoney.empty()) return;
    // With weights 0, 0 and 2 the last entry makes the list drawable; with 0 and 0 the run stops
    // here, before the draw.
    fuzz::Check(drawable, "a list holds an entry that can be drawn");
    const int picked = list.PickValue();
    // The draw is matched by its value alone, so entries sharing a multiplier count as the same.
    fuzz::Check(std::any_of(record.m_lstBetMoney.begin(), record.m_lstBetMoney.end(),
                            [picked](const Moonfield::BaseMoney& entry) { return entry.value() == picked; }),
                "a draw is one of the list's multipliers");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::DataFolder::Get().Write(AIPlayManager::BASE_MONEY_PATH, fuzz::Text(data, size));
    const std::optional<AIPlayManager::BaseMoneyLists> lists = AIPlayManager::LoadBaseMoneyLists();
    if (!lists) return 0;
    CheckList(lists->m_randBaseMoney);
    CheckList(lists->m_randBaseMoneyOverLevel);
    const std::string json = engine::JsonRecord::ToJson(*lists);
    const auto again = engine::JsonRecord::FromJson<AIPlayManager::BaseMoneyLists>(json);
    fuzz::Check(again && engine::JsonRecord::ToJson(*again) == json, "the lists write back the same");
    return 0;
}
