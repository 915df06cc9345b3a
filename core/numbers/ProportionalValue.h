#pragma once
// One entry of a weighted list: a value, a label and its weight relative to the list's total, plus
// the running total up to and including it, which the owning group writes.
#include <string>
#include <utility>

namespace Zendra {

template <class T>
class ProportionalValue {
public:
    ProportionalValue() = default;
    ProportionalValue(float newProp, T newValue, std::string newName)
        : m_szName(std::move(newName)), m_fProportion(newProp), m_value(std::move(newValue)) {}

    const std::string& name() const { return m_szName; }
    // Zero and negative weights are kept as given.
    float proportion() const { return m_fProportion; }
    const T& value() const { return m_value; }
    // 0 until the group has computed its totals.
    float accumProportion() const { return m_fAccumProportion; }

    void SetAccumProportion(float fAccumProportion) { m_fAccumProportion = fAccumProportion; }

protected:
    std::string m_szName;
    float m_fProportion = 0.0f;
    T m_value{};
    float m_fAccumProportion = 0.0f;
};

}  // namespace Zendra
