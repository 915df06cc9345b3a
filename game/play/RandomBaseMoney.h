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
    explicit RandomBaseMoney(const Record& record = {}) {
        for (const BaseMoney& entry : record.m_lstBetMoney) m_lstBetMoney.emplace_back(entry);
    }

private:
    List m_lstBetMoney;
};

JSON_FIELDS(RandomBaseMoney::Record, m_lstBetMoney)

}  // namespace Moonfield
