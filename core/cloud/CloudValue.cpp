/*
 * Connects every value to the static request events and guards the traffic between its live value,
 * local copy and cloud side. Saves are refused until a load has marked the value as loaded, after
 * which pushes record write times. CarryForward compares those times with the cloud side's to
 * decide which copy survives a coming load.
 */
#include "core/cloud/CloudValue.h"

#include "core/log/DebugEmpty.h"
#include "core/storage/EncryptPrefs.h"
#include "services/ICloudSave.h"

namespace Zendra::CloudStore {

CloudValue<>::CloudValue() {
    onCommitCloud.Add(EventEx::On<>(this, &CloudValue::SaveCloud));
    onPullCloud.Add(EventEx::On<>(this, &CloudValue::LoadCloud));
    onPushLocal.Add(EventEx::On<>(this, &CloudValue::SaveLocal));
    onPullLocal.Add(EventEx::On<>(this, &CloudValue::LoadLocal));
    onCarryForward.Add(EventEx::On<>(this, &CloudValue::CarryForward));
}

CloudValue<>::~CloudValue() {
    // The events are static and outlive the value, so a handler left behind would call into a
    // destroyed object.
    onCommitCloud.Delete(EventEx::On<>(this, &CloudValue::SaveCloud));
    onPullCloud.Delete(EventEx::On<>(this, &CloudValue::LoadCloud));
    onPushLocal.Delete(EventEx::On<>(this, &CloudValue::SaveLocal));
    onPullLocal.Delete(EventEx::On<>(this, &CloudValue::LoadLocal));
    onCarryForward.Delete(EventEx::On<>(this, &CloudValue::CarryForward));
}

void CloudValue<>::ReqInitialize() {
    if (s_isInitialized) return;
    // Set before the queue runs, so a value made during one of these initialisations binds at once
    // instead of joining a list already copied and cleared.
    s_isInitialized = true;
    const EventEx::On<> pending = onInitialized.Get();
    onInitialized.DeleteAll();
    pending();
}

// Living values stay subscribed to the other request events; only queued initialisations are
// dropped.
void CloudValue<>::ResetRegistry() {
    s_isInitialized = false;
    s_hasPulled = false;
    onInitialized.DeleteAll();
}

std::shared_ptr<services::CloudDataSet> CloudValue<>::cloudDataSet() {
    return services::ICloudSave::DefaultInstance()->dataSet();
}

void CloudValue<>::SaveCloud() {
    // Before a load the live value is just its starting state, and committing it would overwrite
    // real cloud data.
    if (m_bLoaded)
        CommitCloud();
    else
        Debug::LogWarningFormat("CloudValue.SaveCloud() is failed! not loaded yet : key = {0}", key());
}

void CloudValue<>::LoadCloud() {
    // Set before the pull, so an observer that saves in response to the new value is not refused.
    m_bLoaded = true;
    PullCloud();
}

void CloudValue<>::SaveLocal() {
    // SetValue calls PushLocal directly and does not pass this check.
    if (m_bLoaded)
        PushLocal();
    else
        Debug::LogWarningFormat("CloudValue.SaveLocal() is failed! not loaded yet : key = {0}", key());
}

std::string CloudValue<>::LocalWriteTimeKey(const std::string& key) {
    return key + "#WRITE_TIME";
}

std::optional<std::int64_t> CloudValue<>::LocalWriteTime(const std::string& key) {
    const std::string timeKey = LocalWriteTimeKey(key);
    if (!EncryptPrefs::HasKey(timeKey)) return std::nullopt;
    return EncryptPrefs::GetLong(timeKey);
}

void CloudValue<>::NoteLocalWrite(const std::string& name, const std::string& bytes, bool changed) {
    if (!changed && LocalWriteTime(name)) return;
    const std::shared_ptr<services::CloudDataSet> dataSet = cloudDataSet();
    const std::optional<services::CloudEntry> side = dataSet->Find(name);
    // A copy equal to the cloud side takes its time, or pulled data would look newly written:
    // pulled from an entry of time 500 and pushed at 900, it is stamped 500.
    const bool fromCloudSide = side && side->bytes == bytes && side->writeTime > 0;
    EncryptPrefs::SetLong(LocalWriteTimeKey(name), fromCloudSide ? side->writeTime : dataSet->Now());
}

bool CloudValue<>::StillPushed(const std::string& name, const std::string& bytes) const {
    // The stored texts are compared too, so a change made to the store by other code forces a new
    // push.
    return m_pushed && m_pushed->bytes == bytes && EncryptPrefs::StoredText(name) == m_pushed->text &&
           EncryptPrefs::StoredText(LocalWriteTimeKey(name)) == m_pushed->timeText;
}

void CloudValue<>::NotePushed(const std::string& name, std::string bytes) {
    m_pushed = Pushed{std::move(bytes), EncryptPrefs::StoredText(name),
                      EncryptPrefs::StoredText(LocalWriteTimeKey(name))};
}

void CloudValue<>::CarryForward() {
    const std::string name = key();
    if (name.empty() || (!m_bLoaded && !EncryptPrefs::HasKey(name))) return;
    const std::shared_ptr<services::CloudDataSet> dataSet = cloudDataSet();
    const std::optional<services::CloudEntry> before = dataSet->Find(name);
    // PullLocal is called directly, not through LoadLocal, so the value still counts as not
    // loaded.
    if (m_bLoaded)
        PushLocal();
    else
        PullLocal();
    CommitCloud();
    const std::optional<services::CloudEntry> after = dataSet->Find(name);
    // Without an earlier entry, or with equal bytes, there is no conflict to settle.
    if (!before || !after || before->bytes == after->bytes) return;
    // With the cloud side at 500, a local time of 700 wins and is stamped on the entry, 300 loses
    // and the old entry is put back, and a missing time counts as 501.
    const std::int64_t written = LocalWriteTime(name).value_or(before->writeTime + 1);
    if (written > before->writeTime) {
        dataSet->SetWriteTime(name, written);
        return;
    }
    // The cloud side is the newer copy: it stays, with its own time.
    dataSet->Write(name, before->kind, before->bytes);
    dataSet->SetWriteTime(name, before->writeTime);
}

void CloudValue<>::OnBound() {
    if (s_hasPulled)
        LoadLocal();
    else
        CarryForward();
}

void CloudValue<>::LoadLocal() {
    m_bLoaded = true;
    PullLocal();
}

}  // namespace Zendra::CloudStore
