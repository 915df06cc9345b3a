#pragma once
// The shipped scoring rules (game/rules/combinations.json): each entry names its kind, the check its
// evaluation runs and its values; groups, set warnings and penalty links refer to other rules by asset
// name. Rules are shared: both seats' scorers evaluate the same rule objects.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "game/scoring/Combination.h"

namespace Moonfield {

class CombinationTable {
public:
    static constexpr const char* RULE_TABLE = "game/rules/combinations.json";

    // The ranges of a rule's values: its points, a count rule's threshold (cards or junk points), a
    // penalty's multiplier and the cards a set rule checks.
    static constexpr int MAX_SCORE = 1000;
    static constexpr int MAX_CARD_COUNT = 100;
    static constexpr int MAX_BAK_MULTIPLIER = 10;
    static constexpr std::size_t MAX_CHECK_IDS = 48;

    // Reads the table; none (with an error log naming the file and the rule) when it is missing,
    // malformed or empty, names an unknown kind, check or rule, or a group that contains itself, or carries a value
    // out of range: points 0..MAX_SCORE, a count rule's threshold 1..MAX_CARD_COUNT, a multiplier
    // 1..MAX_BAK_MULTIPLIER, checked cards that are regular cards' IDs (month 1..12 x 100 + kind).
    static std::optional<CombinationTable> Load(const std::string& path = RULE_TABLE);
    // Builds the table from JSON text; `source` names it in log lines.
    static std::optional<CombinationTable> Parse(const std::string& text, const std::string& source);

    // The rule of that asset name (the rule's name unless the entry gives its own asset name); none.
    CombinationPtr Get(const std::string& szAsset) const;
    template <class T>
    std::shared_ptr<T> Get(const std::string& szAsset) const {
        return std::dynamic_pointer_cast<T>(Get(szAsset));
    }
    std::size_t size() const { return m_mapCombinations.size(); }

private:
    std::map<std::string, CombinationPtr> m_mapCombinations;
};

}  // namespace Moonfield
