/*
 * Filters a list of weighted multipliers in one pass: entries in range are copied in their order,
 * the others are logged and skipped, and the input record stays as it was.
 */
#include "game/play/RandomBaseMoney.h"

#include <cmath>

#include "core/log/DebugEmpty.h"

namespace Moonfield {

std::optional<RandomBaseMoney::Record> RandomBaseMoney::CheckedEntries(const Record& record,
                                                                       const std::string& szSource,
                                                                       const std::string& szList) {
    Record checked;
    bool bDrawable = false;
    for (std::size_t i = 0; i < record.m_lstBetMoney.size(); ++i) {
        const BaseMoney& entry = record.m_lstBetMoney[i];
        const float fWeight = entry.proportion();
        const bool bWeight = std::isfinite(fWeight) && fWeight >= 0.0f && fWeight <= MAX_WEIGHT;
        const bool bMultiplier = entry.value() >= 1 && entry.value() <= MAX_MULTIPLIER;
        if (!bWeight || !bMultiplier) {
            Zendra::Debug::LogErrorFormat(
                "RandomBaseMoney - {0}: entry {1} of {2} is left out: the weight {3} must lie in 0 to {4} "
                "and the multiplier {5} in 1 to {6}",
                szSource, static_cast<int>(i), szList, fWeight, MAX_WEIGHT, entry.value(), MAX_MULTIPLIER);
            continue;
        }
        // Only kept entries count. With weight 0 and multiplier 3, then weight 5 and multiplier 0,
        // the second is rejected and the first kept, yet the result is none. An empty list ends
        // the same way.
        bDrawable |= fWeight > 0.0f;
        checked.m_lstBetMoney.push_back(entry);
    }
    if (!bDrawable) {
        Zendra::Debug::LogErrorFormat("RandomBaseMoney - {0}: {1} holds no entry with a weight above 0",
                                      szSource, szList);
        return std::nullopt;
    }
    return checked;
}

}  // namespace Moonfield
