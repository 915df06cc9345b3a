#pragma once
// The weighted list of multipliers that sets a new opponent's bankroll (the level's bet times the drawn
// multiplier), and its JSON form as remote configuration carries it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers/ProportionalValue.h"
#include "core/numbers/RandomPick.h"
#include "engine/text/JsonRecord.h"

namespace Moonfield {

class BaseMoney : public Zendra::ProportionalValue<int> {
public:
    BaseMoney() = default;
    BaseMoney(float fWeight, int iMultiplier) : ProportionalValue(fWeight, iMultiplier, std::string()) {}

    JSON_FIELDS_FRIEND(BaseMoney, m_fProportion, m_value, m_szName)
};

class RandomBaseMoney : public Zendra::RandomPick<int, BaseMoney> {
public:
    List* listValues() override { return &m_lstBetMoney; }
    const List* listValues() const override { return &m_lstBetMoney; }
    void listValues(std::optional<List> values) override {
        m_lstBetMoney = values ? std::move(*values) : List{};
    }

    // The form remote configuration sends: {"m_lstBetMoney": [{"m_fProportion": w, "m_value": m}, ...]}.
    struct Record {
        std::vector<BaseMoney> m_lstBetMoney;
    };
    // What an entry of the editor's lists may hold: a weight from 0 and a multiplier from 1, up to these.
    static constexpr float MAX_WEIGHT = 1000000.0f;
    static constexpr int MAX_MULTIPLIER = 1000000;
    // The entries of the list `szList` of the editor's data `szSource` that are in range; each other entry
    // is left out with an error log line naming the file, the list and the entry's place. None, with an
    // error log line, when no entry is left that a pick can draw (a weight above 0).
    static std::optional<Record> CheckedEntries(const Record& record, const std::string& szSource,
                                                const std::string& szList);
    explicit RandomBaseMoney(const Record& record = {}) {
        for (const BaseMoney& entry : record.m_lstBetMoney) m_lstBetMoney.emplace_back(entry);
    }

private:
    List m_lstBetMoney;
};

JSON_FIELDS(RandomBaseMoney::Record, m_lstBetMoney)

}  // namespace Moonfield
