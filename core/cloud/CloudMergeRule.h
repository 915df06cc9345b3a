#pragma once
// The per-key conflict rule of a cloud-backed value, handed unchanged to the cloud-save service when the
// value's cloud side is made.
#include <cstdint>

#include "services/CloudEntry.h"

namespace Zendra::CloudStore {

enum class CloudMergeRule : std::int16_t {
    // The copy written last.
    Latest = 0,
    // The greater value.
    Highest = 1,
    // The smaller value.
    Lowest = 2,
};

// The service's own name for the same rule: the number passes as it is.
inline services::MergeRule ToServiceRule(CloudMergeRule rule) {
    static_assert(static_cast<int>(CloudMergeRule::Latest) == static_cast<int>(services::MergeRule::Latest) &&
                  static_cast<int>(CloudMergeRule::Highest) == static_cast<int>(services::MergeRule::Highest) &&
                  static_cast<int>(CloudMergeRule::Lowest) == static_cast<int>(services::MergeRule::Lowest));
    return static_cast<services::MergeRule>(static_cast<std::int16_t>(rule));
}

}  // namespace Zendra::CloudStore
