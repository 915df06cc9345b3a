#pragma once
// A cloud-backed date-time. Its live value is a plain date-time (no notification); its local copy is the
// ticks as a long entry ("!L") of the encrypted preference store, read back without a kind.
#include <string>

#include "core/cloud/CloudValue.h"
#include "engine/time/DateTime.h"
#include "services/CloudVariable.h"

namespace Zendra::CloudStore {

class CloudValueDateTime final : public CloudValue<engine::DateTime, services::CloudDateTime> {
public:
    CloudValueDateTime(std::string key, CloudMergeRule type, engine::DateTime value, engine::DateTime defaultValue);

    engine::DateTime value() const override { return m_localValue; }
    void setValue(const engine::DateTime& newValue) override { m_localValue = newValue; }
    void Initialize(const std::string& key, CloudMergeRule type, const engine::DateTime& value,
                    const engine::DateTime& defaultValue) override;

    // The local copy's writer and reader. Stored ticks that are no date read as `defaultValue`, with a
    // log line.
    static void PushLocalDateTime(const std::string& newKey, const engine::DateTime& newValue);
    static engine::DateTime PullLocalDateTime(const std::string& newKey, const engine::DateTime& defaultValue);

private:
    // 0 ticks until the first pull.
    engine::DateTime m_localValue;
};

}  // namespace Zendra::CloudStore
