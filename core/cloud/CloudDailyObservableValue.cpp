#include "core/cloud/CloudDailyObservableValue.h"

#include "core/storage/EncryptPrefs.h"

namespace Zendra::CloudStore {

CloudDailyObEncInt::CloudDailyObEncInt(std::string key, CloudMergeRule type, std::int32_t value,
                                       std::int32_t defaultValue, EventEx::Check<engine::DateTime> timer,
                                       float cooltime)
    : CloudDailyObservableValue(std::move(key), type, value, defaultValue, &EncryptPrefs::SetInt,
                                &EncryptPrefs::GetInt, std::move(timer), cooltime) {
    InitializeOrDefer();
}

void CloudDailyObEncInt::Initialize(const std::string& key, CloudMergeRule type, const std::int32_t& value,
                                    const std::int32_t& defaultValue) {
    CloudDailyObservableValue::Initialize(key, type, value, defaultValue);
    m_cloudValue.emplace(cloudDataSet(), key, ToServiceRule(type), value, defaultValue);
}

}  // namespace Zendra::CloudStore
