/*
 * Turns the JSON rule list into linked, shared rule objects. Load reads the text and hands it to
 * Parse, which decodes the records, refuses empty or repeated entries and asks Builder for each
 * rule. Builder works depth first and keeps what it has made, so a rule named by several others is
 * one object. A failure at any step is logged and gives up the whole table, so callers get a
 * complete table or none.
 */
#include "game/scoring/CombinationTable.h"

#include <set>
#include <vector>

#include "core/log/DebugEmpty.h"
#include "engine/io/Resources.h"
#include "engine/text/JsonRecord.h"
#include "game/cards/ICard.h"
#include "game/defines/Defines.h"
#include "game/scoring/CombiBak.h"
#include "game/scoring/CombiCards.h"
#include "game/scoring/CombiCount.h"
#include "game/scoring/CombiGroup.h"
#include "game/scoring/CombiGwang.h"
#include "game/scoring/CombiRound.h"
#include "game/scoring/CombiWarning.h"

namespace Moonfield {

namespace {

// One entry as decoded, with the fields of all kinds side by side. Make reads just those its kind
// needs, but InRange also judges the score, multiplier and card IDs of entries that don't use
// them.
struct CombinationRecord {
    std::string m_szAsset;
    std::string m_szName;
    std::string m_szKind;
    std::string m_szCheck;
    int m_iScore = 0;
    int m_iCardCount = 0;
    int m_iBakMultiplier = CombiBakInfo::DEFAULT_BAK_MULTIPLIER;
    std::vector<int> m_lstCheckIDs;
    std::string m_szWarning;
    std::vector<std::string> m_lstCheckers;
    std::vector<std::string> m_lstEnemyCombination;
};
JSON_FIELDS(CombinationRecord, m_szAsset, m_szName, m_szKind, m_szCheck, m_iScore, m_iCardCount,
            m_iBakMultiplier, m_lstCheckIDs, m_szWarning, m_lstCheckers, m_lstEnemyCombination)

struct CombinationTableRecord {
    std::vector<CombinationRecord> m_lstCombinations;
};
JSON_FIELDS(CombinationTableRecord, m_lstCombinations)

// Makes the rules in any order: a rule that refers to others makes them first.
class Builder {
public:
    // Keeps pointers into `records`, so that vector must outlive the builder and not change. A
    // repeated key is dropped by emplace, which is what duplicated() detects: three entries with
    // two sharing a key leave a map of two.
    Builder(const std::vector<CombinationRecord>& records, std::string source) : m_source(std::move(source)) {
        for (const CombinationRecord& record : records) m_records.emplace(Asset(record), &record);
    }

    bool duplicated(const std::vector<CombinationRecord>& records) const {
        return m_records.size() != records.size();
    }

    // Returns the finished rule if there is one, else makes it along with the rules it refers to.
    // If A lists B and B lists A, Build(A) calls Build(B), which calls Build(A) again; A is still
    // in m_building, so this fails instead of recursing forever.
    CombinationPtr Build(const std::string& asset) {
        if (auto made = m_made.find(asset); made != m_made.end()) return made->second;
        auto found = m_records.find(asset);
        if (found == m_records.end()) return Fail("names the unknown rule '{1}'", asset);
        if (!m_building.insert(asset).second) return Fail("rule '{1}' contains itself", asset);
        CombinationPtr made = Make(*found->second);
        m_building.erase(asset);
        if (!made) return nullptr;
        // Binding happens once, before the rule is stored, so a rule handed to a group or penalty
        // already has its check.
        if (!made->BindCheck(found->second->m_szCheck))
            return Fail("rule '{1}' has no check '{2}'", asset, found->second->m_szCheck);
        m_made.emplace(asset, made);
        return made;
    }

    static std::string Asset(const CombinationRecord& record) {
        return record.m_szAsset.empty() ? record.m_szName : record.m_szAsset;
    }

private:
    // An empty list is a valid answer for a rule that names no others; nullopt means one of them
    // failed, and that failure is already logged.
    std::optional<std::vector<CombinationPtr>> BuildAll(const std::vector<std::string>& assets) {
        std::vector<CombinationPtr> list;
        for (const std::string& asset : assets) {
            CombinationPtr made = Build(asset);
            if (!made) return std::nullopt;
            list.push_back(std::move(made));
        }
        return list;
    }

    // The values a rule carries lie in the ranges the scorers count with.
    bool InRange(const CombinationRecord& r) {
        using T = CombinationTable;
        // Fail returns nullptr, which a bool function can't return directly, hence the comma and
        // false.
        if (r.m_iScore < 0 || r.m_iScore > T::MAX_SCORE)
            return Fail("rule '{1}' scores {2}, outside 0.." + std::to_string(T::MAX_SCORE), Asset(r),
                        std::to_string(r.m_iScore)),
                   false;
        // Other kinds leave the count at its default 0, which this range would refuse, so it is
        // checked for count rules alone.
        if (r.m_szKind == "CombiCount" && (r.m_iCardCount < 1 || r.m_iCardCount > T::MAX_CARD_COUNT))
            return Fail("rule '{1}' counts from {2}, outside 1.." + std::to_string(T::MAX_CARD_COUNT),
                        Asset(r), std::to_string(r.m_iCardCount)),
                   false;
        if (r.m_iBakMultiplier < 1 || r.m_iBakMultiplier > T::MAX_BAK_MULTIPLIER)
            return Fail("rule '{1}' multiplies by {2}, outside 1.." + std::to_string(T::MAX_BAK_MULTIPLIER),
                        Asset(r), std::to_string(r.m_iBakMultiplier)),
                   false;
        if (r.m_lstCheckIDs.size() > T::MAX_CHECK_IDS)
            return Fail("rule '{1}' checks more than " + std::to_string(T::MAX_CHECK_IDS) + " cards",
                        Asset(r)),
                   false;
        for (int id : r.m_lstCheckIDs) {
            // 1203 splits into month 12 and kind 3; a bare 3 gives month 0 and is refused.
            const int month = id / 100, kind = id % 100;
            if (month < 1 || month > Defines::Card::Count::MAX_CARD_NUMBER || kind < 0 ||
                kind > static_cast<int>(ICard::TYPE::PEE_DOUBLE))
                return Fail("rule '{1}' checks {2}, which is no card", Asset(r), std::to_string(id)), false;
        }
        return true;
    }

    // Values are checked before the kind is looked at, so no referred rule is built on behalf of
    // an entry with bad values.
    CombinationPtr Make(const CombinationRecord& r) {
        if (!InRange(r)) return nullptr;
        if (r.m_szKind == "CombiCount") return std::make_shared<CombiCount>(r.m_szName, r.m_iCardCount);
        if (r.m_szKind == "CombiGwang") return std::make_shared<CombiGwang>(r.m_szName, r.m_iScore);
        if (r.m_szKind == "CombiWarning") return std::make_shared<CombiWarning>(r.m_szName);
        if (r.m_szKind == "CombiRound") return std::make_shared<CombiRound>(r.m_szName, r.m_iScore);
        if (r.m_szKind == "CombiGroup") {
            auto checkers = BuildAll(r.m_lstCheckers);
            return checkers ? std::make_shared<CombiGroup>(r.m_szName, std::move(*checkers)) : nullptr;
        }
        if (r.m_szKind == "CombiBak") {
            auto linked = BuildAll(r.m_lstEnemyCombination);
            return linked ? std::make_shared<CombiBak>(r.m_szName, std::move(*linked), r.m_iBakMultiplier)
                          : nullptr;
        }
        if (r.m_szKind == "CombiCards") {
            std::shared_ptr<CombiWarning> warning;
            if (!r.m_szWarning.empty()) {
                // The cast gives null both when the warning couldn't be built and when the name
                // belongs to a rule of another kind; either way the set rule fails.
                warning = std::dynamic_pointer_cast<CombiWarning>(Build(r.m_szWarning));
                if (!warning) return Fail("rule '{1}' needs a warning rule as its warning", Asset(r));
            }
            return std::make_shared<CombiCards>(r.m_szName, r.m_iScore, r.m_lstCheckIDs, std::move(warning));
        }
        return Fail("rule '{1}' has the unknown kind '{2}'", Asset(r), r.m_szKind);
    }

    // Logs and returns nullptr, so callers can fail in one return statement. `what` becomes part
    // of the format: {1} is the asset and {2} the detail.
    std::nullptr_t Fail(const std::string& what, const std::string& asset, const std::string& detail = {}) {
        Zendra::Debug::LogErrorFormat("CombinationTable: '{0}' " + what, m_source, asset, detail);
        return nullptr;
    }

    std::string m_source;
    std::map<std::string, const CombinationRecord*> m_records;
    std::map<std::string, CombinationPtr> m_made;
    // The rules on the current path of nested Build calls, not all those visited; a name leaves
    // once Make returns.
    std::set<std::string> m_building;
};

}  // namespace

std::optional<CombinationTable> CombinationTable::Load(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        Zendra::Debug::LogErrorFormat("CombinationTable: table '{0}' is missing", path);
        return std::nullopt;
    }
    return Parse(*text, path);
}

std::optional<CombinationTable> CombinationTable::Parse(const std::string& text, const std::string& source) {
    std::string error;
    std::optional<CombinationTableRecord> record =
        engine::JsonRecord::FromJson<CombinationTableRecord>(text, &error);
    if (!record) {
        Zendra::Debug::LogErrorFormat("CombinationTable: table '{0}' is malformed: {1}", source, error);
        return std::nullopt;
    }
    if (record->m_lstCombinations.empty()) {
        Zendra::Debug::LogErrorFormat("CombinationTable: table '{0}' holds no rule", source);
        return std::nullopt;
    }
    Builder builder(record->m_lstCombinations, source);
    // Checked before building, since the map holds just the first of two equal names and the
    // second would vanish unnoticed.
    if (builder.duplicated(record->m_lstCombinations)) {
        Zendra::Debug::LogErrorFormat("CombinationTable: table '{0}' names a rule twice", source);
        return std::nullopt;
    }
    CombinationTable table;
    for (const CombinationRecord& entry : record->m_lstCombinations) {
        // A rule already made as part of an earlier one comes back from m_made, so the table and
        // the groups hold the same object.
        CombinationPtr made = builder.Build(Builder::Asset(entry));
        if (!made) return std::nullopt;
        table.m_mapCombinations.emplace(Builder::Asset(entry), std::move(made));
    }
    return table;
}

CombinationPtr CombinationTable::Get(const std::string& szAsset) const {
    auto found = m_mapCombinations.find(szAsset);
    return found == m_mapCombinations.end() ? nullptr : found->second;
}

}  // namespace Moonfield
