#pragma once
// Cloud-backed numbers and flags whose live value is an observable value, so that every pull and every
// set notifies the observers that screens attach; with their five per-type classes, whose local copy is
// the encrypted preference store's entry of their type.
#include <cstdint>
#include <string>
#include <utility>

#include "core/cloud/CloudValue.h"
#include "core/events/ObservableValues.h"
#include "services/CloudVariable.h"

namespace Zendra::CloudStore {

template <class TValue, class TObserverable, class TCloud>
class CloudObservableValue : public CloudValue<TValue, TCloud> {
public:
    TValue value() const override { return m_observer.Value(); }
    // Notifies the observers when the value changes.
    void setValue(const TValue& newValue) override { m_observer.setValue(newValue); }

    TObserverable& observer() { return m_observer; }
    const TObserverable& observer() const { return m_observer; }

protected:
    CloudObservableValue(std::string key, CloudMergeRule type, TValue value, TValue defaultValue,
                         EventEx::On<std::string, TValue> localPusher,
                         EventEx::Check<TValue, std::string, TValue> localPuller)
        : CloudValue<TValue, TCloud>(std::move(key), type, std::move(value), std::move(defaultValue),
                                     std::move(localPusher), std::move(localPuller)) {}

    // Made with the observable's parameterless constructor (0 or false) and holds the live value.
    TObserverable m_observer;
};

// Makes the cloud side of kind TCloud for a per-type class.
template <class TValue, class TObserverable, class TCloud>
class CloudObservableKind : public CloudObservableValue<TValue, TObserverable, TCloud> {
public:
    void Initialize(const std::string& key, CloudMergeRule type, const TValue& value,
                    const TValue& defaultValue) override {
        this->m_cloudValue.emplace(CloudValue<>::cloudDataSet(), key, ToServiceRule(type), value, defaultValue);
    }

protected:
    using CloudObservableValue<TValue, TObserverable, TCloud>::CloudObservableValue;
};

class CloudObEncInt final : public CloudObservableKind<std::int32_t, ObEncInt, services::CloudInt> {
public:
    CloudObEncInt(std::string key, CloudMergeRule type, std::int32_t value, std::int32_t defaultValue);
};

class CloudObEncLong final : public CloudObservableKind<std::int64_t, ObEncLong, services::CloudLong> {
public:
    CloudObEncLong(std::string key, CloudMergeRule type, std::int64_t value, std::int64_t defaultValue);
};

class CloudObEncBool final : public CloudObservableKind<bool, ObEncBool, services::CloudBool> {
public:
    CloudObEncBool(std::string key, CloudMergeRule type, bool value, bool defaultValue);
};

class CloudObEncFloat final : public CloudObservableKind<float, ObEncFloat, services::CloudFloat> {
public:
    CloudObEncFloat(std::string key, CloudMergeRule type, float value, float defaultValue);
};

class CloudObEncDouble final : public CloudObservableKind<double, ObEncDouble, services::CloudDouble> {
public:
    // The initial value is a whole number, made a double for the cloud side.
    CloudObEncDouble(std::string key, CloudMergeRule type, std::int64_t value, double defaultValue);
};

}  // namespace Zendra::CloudStore
