#pragma once
// A cloud-side value: one key of the game service's cloud data set, of one of the seven kinds (bool,
// int, long, float, double, date-time, text), made with a key, a merge rule, an initial value and a
// default. Reading gives the data set's current value (merged after a cloud load); writing changes the
// data set, which the next cloud save uploads. A cheap handle: copies name the same key.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/time/DateTime.h"
#include "services/CloudDataSet.h"

namespace services {

template <class T>
class CloudVariable {
public:
    using Codec = CloudCodec<T>;

    CloudVariable(std::shared_ptr<CloudDataSet> dataSet, std::string key, MergeRule rule, const T& initialValue,
                  T defaultValue)
        : m_dataSet(std::move(dataSet)), m_key(std::move(key)), m_defaultValue(std::move(defaultValue)) {
        if (m_dataSet) m_dataSet->Define(m_key, Codec::kind, rule, Codec::Encode(initialValue));
    }

    const std::string& Key() const { return m_key; }
    const T& DefaultValue() const { return m_defaultValue; }

    // The default when the data set no longer holds a value of this kind under the key.
    T Value() const {
        if (!m_dataSet) return m_defaultValue;
        auto bytes = m_dataSet->Read(m_key, Codec::kind);
        if (!bytes) return m_defaultValue;
        auto value = Codec::Decode(*bytes);
        return value ? *value : m_defaultValue;
    }

    void setValue(const T& value) {
        if (m_dataSet) m_dataSet->Write(m_key, Codec::kind, Codec::Encode(value));
    }

private:
    std::shared_ptr<CloudDataSet> m_dataSet;
    std::string m_key;
    T m_defaultValue;
};

using CloudBool = CloudVariable<bool>;
using CloudInt = CloudVariable<std::int32_t>;
using CloudLong = CloudVariable<std::int64_t>;
using CloudFloat = CloudVariable<float>;
using CloudDouble = CloudVariable<double>;
using CloudDateTime = CloudVariable<engine::DateTime>;
using CloudString = CloudVariable<std::string>;

}  // namespace services
