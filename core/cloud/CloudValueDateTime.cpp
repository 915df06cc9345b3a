/*
 * Keeps a date-time's local copy as a tick count in the encrypted preferences and builds its
 * cloud-side value. The constructor passes the static writer and reader to the base class, then
 * starts or defers initialization.
 */
#include "core/cloud/CloudValueDateTime.h"

#include <cstdint>
#include <optional>

#include "core/log/DebugEmpty.h"
#include "core/storage/EncryptPrefs.h"

namespace Zendra::CloudStore {

CloudValueDateTime::CloudValueDateTime(std::string key, CloudMergeRule type, engine::DateTime value,
                                       engine::DateTime defaultValue)
    : CloudValue(std::move(key), type, value, defaultValue, &CloudValueDateTime::PushLocalDateTime,
                 &CloudValueDateTime::PullLocalDateTime) {
    // Runs here because a virtual call from the base constructor could not reach this class's
    // Initialize override.
    InitializeOrDefer();
}

void CloudValueDateTime::Initialize(const std::string& key, CloudMergeRule type, const engine::DateTime& value,
                                    const engine::DateTime& defaultValue) {
    m_cloudValue.emplace(cloudDataSet(), key, ToServiceRule(type), value, defaultValue);
}

void CloudValueDateTime::PushLocalDateTime(const std::string& newKey, const engine::DateTime& newValue) {
    EncryptPrefs::SetLong(newKey, newValue.Ticks());
}

engine::DateTime CloudValueDateTime::PullLocalDateTime(const std::string& newKey,
                                                       const engine::DateTime& defaultValue) {
    const std::int64_t ticks = EncryptPrefs::GetLong(newKey, defaultValue.Ticks());
    // FromTicks gives no value for a count that is not a date, so a bad entry cannot become one.
    const std::optional<engine::DateTime> value = engine::DateTime::FromTicks(ticks);
    if (!value) {
        Debug::LogErrorFormat("CloudValueDateTime({0}) - stored ticks {1} are not a date; read as the default",
                              newKey, ticks);
        // Dropping the default's kind makes this fallback match a normal read, which is built from
        // ticks alone.
        return engine::DateTime::SpecifyKind(defaultValue, engine::DateTimeKind::Unspecified);
    }
    return *value;
}

}  // namespace Zendra::CloudStore
