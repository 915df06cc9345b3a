#pragma once
// The shipped scoring rules (game/rules/combinations.json): each entry names its kind, the check its
// evaluation runs and its values; groups, set warnings and penalty links refer to other rules by asset
// name. Rules are shared: both seats' scorers evaluate the same rule objects.
#include <map>
#include <optional>
#include <string>

#include "game/scoring/Combination.h"

namespace Moonfield {

class CombinationTable {
public:
    static constexpr const char* RULE_TABLE = "game/rules/combinations.json";

    // Reads the table; none (with an error log) when it is missing or malformed, or names an unknown
    // kind, check or rule, or a group that contains itself.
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
