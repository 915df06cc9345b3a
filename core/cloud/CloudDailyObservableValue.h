#pragma once
// A cloud-backed observable value that falls back to its default when the day of its clock changes, with
// a cool-down countdown after each set; the time of the last set travels with it under key + "_DATE"
// (rule Highest). The owner supplies the clock and calls Update once per frame. With its one per-type
// class, the int.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/cloud/CloudObservableValue.h"
#include "core/cloud/CloudValueDateTime.h"
#include "core/numbers/FloatExtensions.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/time/DateTime.h"

namespace Zendra::CloudStore {

template <class TValue, class TObserverable, class TCloud>
class CloudDailyObservableValue : public CloudObservableValue<TValue, TObserverable, TCloud> {
    using Base = CloudObservableValue<TValue, TObserverable, TCloud>;

public:
    static constexpr const char* POSTFIX_DATE_KEY = "_DATE";

    float remainInitSec() const { return m_fRemainInitSec; }
    float remainCoolSec() const { return m_fRemainCoolSec; }
    ObEncInt& observerRemainInit() { return m_iRemainInitSec; }
    ObEncInt& observerRemainCool() { return m_iRemainCoolSec; }
    // The clock's time; the smallest date-time without a clock.
    engine::DateTime now() const { return m_timer.Call(); }

    // Notifies, then stamps the time of the set.
    void setValue(const TValue& newValue) override {
        this->m_observer.setValue(newValue);
        m_localDateTime = now();
    }

    // Makes the companion date's cloud side; the per-type class makes the value's.
    void Initialize(const std::string& key, CloudMergeRule type, const TValue& value,
                    const TValue& defaultValue) override {
        m_cloudDateTime.emplace(CloudValue<>::cloudDataSet(), key + POSTFIX_DATE_KEY,
                                ToServiceRule(CloudMergeRule::Highest), engine::DateTime::MinValue(),
                                engine::DateTime::MinValue());
    }

    void Update() { m_updater.Call(); }

    void CommitCloud() override {
        Base::CommitCloud();
        if (m_cloudDateTime) m_cloudDateTime->setValue(m_localDateTime);
    }
    // Takes the value without stamping a time, then the time of its last set.
    void PullCloud() override {
        if (this->m_cloudValue) this->m_observer.setValue(this->m_cloudValue->Value());
        if (m_cloudDateTime) m_localDateTime = m_cloudDateTime->Value();
    }
    void PushLocal() override {
        Base::PushLocal();
        if (m_cloudDateTime) CloudValueDateTime::PushLocalDateTime(m_cloudDateTime->Key(), m_localDateTime);
    }
    void PullLocal() override {
        if (this->m_cloudValue)
            this->m_observer.setValue(
                this->m_localPuller.Call(this->m_cloudValue->Key(), this->m_cloudValue->DefaultValue()));
        if (m_cloudDateTime)
            m_localDateTime = CloudValueDateTime::PullLocalDateTime(m_cloudDateTime->Key(), m_cloudDateTime->DefaultValue());
    }

protected:
    CloudDailyObservableValue(std::string key, CloudMergeRule type, TValue value, TValue defaultValue,
                              EventEx::On<std::string, TValue> localPusher,
                              EventEx::Check<TValue, std::string, TValue> localPuller,
                              EventEx::Check<engine::DateTime> timer, float cooltime)
        : Base(std::move(key), type, std::move(value), std::move(defaultValue), std::move(localPusher),
               std::move(localPuller)),
          m_fCooltime(cooltime) {
        m_timer.Set(std::move(timer));
        m_updater.Set(EventEx::On<>(this, &CloudDailyObservableValue::UpdateDailyInit));
        if (cooltime > 0) m_updater.Add(EventEx::On<>(this, &CloudDailyObservableValue::UpdateCooltime));
    }

private:
    void UpdateDailyInit() {
        const engine::DateTime time = now();
        m_fRemainInitSec = DateTimeExtensions::RemainSecondsUntilTomorrow(time);
        m_iRemainInitSec.setValue(FloatExtensions::RemainSecondsToInt(m_fRemainInitSec));
        if (DateTimeExtensions::HasDayPassed(m_localDateTime, time)) this->SetValue(this->defaultValue());
    }

    void UpdateCooltime() {
        if (this->value() >= this->defaultValue()) return;
        m_fRemainCoolSec = DateTimeExtensions::RemainSeconds(now(), m_localDateTime.AddSeconds(m_fCooltime));
        m_iRemainCoolSec.setValue(FloatExtensions::RemainSecondsToInt(m_fRemainCoolSec));
    }

    std::optional<services::CloudDateTime> m_cloudDateTime;
    // The time of the last set; the smallest date-time at construction.
    engine::DateTime m_localDateTime = engine::DateTime::MinValue();
    float m_fCooltime = 0;
    float m_fRemainInitSec = 0;
    float m_fRemainCoolSec = 0;
    ObEncInt m_iRemainInitSec{0};
    ObEncInt m_iRemainCoolSec{0};
    EventEx::TypeCheck<engine::DateTime> m_timer;
    EventEx::Type<> m_updater;
};

class CloudDailyObEncInt final : public CloudDailyObservableValue<std::int32_t, ObEncInt, services::CloudInt> {
public:
    CloudDailyObEncInt(std::string key, CloudMergeRule type, std::int32_t value, std::int32_t defaultValue,
                       EventEx::Check<engine::DateTime> timer, float cooltime);

    void Initialize(const std::string& key, CloudMergeRule type, const std::int32_t& value,
                    const std::int32_t& defaultValue) override;
};

}  // namespace Zendra::CloudStore
