/*
 * Keeps typed cloud values by key and settles, on load and on upload, which side's value stays.
 * The instance methods guard the shared entries, clock, observer and error with one mutex. Those
 * that alter entries do so inside a scoped lock and call Changed once it is released. Merging goes
 * both ways: MergeCloud brings cloud entries into this object, while the static MergeUpload works
 * on two maps handed in and touches neither the lock nor the observer.
 */
#include "services/CloudDataSet.h"

#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace services {

namespace {

// The device's own clock, never the game's: a headless run's manual clock starts at the same moment in
// every run, and a later run's writes must not count as older than an earlier run's in a merge.
std::int64_t DeviceNowTicks() {
    static const engine::SystemClock s_clock;
    return s_clock.utcNowTicks();
}

}  // namespace

// An empty clock makes Now and Write fall back to the device's clock.
CloudDataSet::CloudDataSet() : CloudDataSet(Clock{}) {}

CloudDataSet::CloudDataSet(Clock clock) : m_clock(std::move(clock)) {}

void CloudDataSet::SetClock(Clock clock) {
    std::lock_guard lock(m_mutex);
    m_clock = std::move(clock);
}

void CloudDataSet::SetOnChanged(std::function<void()> onChanged) {
    std::lock_guard lock(m_mutex);
    m_onChanged = std::move(onChanged);
}

void CloudDataSet::Changed() const {
    std::function<void()> onChanged;
    {
        std::lock_guard lock(m_mutex);
        // Copied under the lock and called outside it: std::mutex isn't recursive, so an observer
        // calling Snapshot would otherwise lock up on its own thread.
        onChanged = m_onChanged;
    }
    if (onChanged) onChanged();
}

void CloudDataSet::Define(const std::string& key, CloudKind kind, MergeRule rule, std::string value) {
    if (!IsKnownRule(rule)) {
        engine::Log::Write(engine::LogLevel::Warning,
                           "CloudDataSet: key '" + key + "' has the unknown merge rule " +
                               std::to_string(static_cast<int>(rule)) + "; Latest is used");
        rule = MergeRule::Latest;
    }
    {
        std::lock_guard lock(m_mutex);
        auto found = m_entries.find(key);
        if (found != m_entries.end()) {
            if (found->second.kind == kind) {
                // Defining the same key again with nothing new doesn't wake the observer.
                if (found->second.rule == rule) return;
                found->second.rule = rule;
            } else {
                engine::Log::Write(engine::LogLevel::Warning, std::string("CloudDataSet: key '") + key +
                                                                  "' held a " + ToString(found->second.kind) +
                                                                  " value; made again as " + ToString(kind));
                // Bytes of the old kind can't stand for the new one, so value and write time start
                // over.
                found->second = CloudEntry{kind, rule, std::move(value), 0};
            }
        } else {
            m_entries.emplace(key, CloudEntry{kind, rule, std::move(value), 0});
        }
    }
    Changed();
}

std::int64_t CloudDataSet::Now() const {
    std::lock_guard lock(m_mutex);
    // The clock runs with the lock held, so it must not call back into this data set.
    return m_clock ? m_clock() : DeviceNowTicks();
}

std::optional<std::string> CloudDataSet::Read(const std::string& key, CloudKind kind) const {
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(key);
    if (found == m_entries.end() || found->second.kind != kind) return std::nullopt;
    return found->second.bytes;
}

bool CloudDataSet::Write(const std::string& key, CloudKind kind, std::string value) {
    if (!IsValidValue(kind, value)) return false;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_entries.find(key);
        if (found == m_entries.end() || found->second.kind != kind) return false;
        // An equal value counts as success but keeps its old time, so repeating a write can't make
        // the entry look newer in a merge.
        if (found->second.bytes == value) return true;
        found->second.bytes = std::move(value);
        // Now() can't be used here: it would take the mutex already held.
        found->second.writeTime = m_clock ? m_clock() : DeviceNowTicks();
    }
    Changed();
    return true;
}

bool CloudDataSet::SetWriteTime(const std::string& key, std::int64_t writeTime) {
    {
        std::lock_guard lock(m_mutex);
        auto found = m_entries.find(key);
        if (found == m_entries.end()) return false;
        if (found->second.writeTime == writeTime) return true;
        found->second.writeTime = writeTime;
    }
    Changed();
    return true;
}

// Doesn't call Changed, as no entry changes; an observer that keeps a copy can report its result
// here without setting itself off again.
void CloudDataSet::SetKeepError(std::string error) {
    std::lock_guard lock(m_mutex);
    m_keepError = std::move(error);
}

std::string CloudDataSet::keepError() const {
    std::lock_guard lock(m_mutex);
    return m_keepError;
}

void CloudDataSet::Restore(const CloudEntries& entries) {
    bool changed = false;
    {
        std::lock_guard lock(m_mutex);
        // emplace leaves an existing key alone and reports false; with |= it still runs for every
        // entry, where a short-circuiting || could stop after the first.
        for (const auto& [key, entry] : entries) changed |= m_entries.emplace(key, entry).second;
    }
    if (changed) Changed();
}

std::optional<CloudEntry> CloudDataSet::Find(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(key);
    if (found == m_entries.end()) return std::nullopt;
    return found->second;
}

CloudEntries CloudDataSet::Snapshot() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

std::vector<std::string> CloudDataSet::MergeCloud(const CloudEntries& cloud) {
    std::vector<std::string> taken;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [key, incoming] : cloud) {
            auto found = m_entries.find(key);
            if (found == m_entries.end()) {
                // A key new to the device brings the cloud's rule along; a later Define can
                // replace it.
                m_entries.emplace(key, incoming);
                taken.push_back(key);
                continue;
            }
            CloudEntry& kept = found->second;
            if (kept.kind != incoming.kind) {
                engine::Log::Write(engine::LogLevel::Warning, std::string("CloudDataSet: the cloud's '") +
                                                                  key + "' is a " + ToString(incoming.kind) +
                                                                  " value, not " + ToString(kept.kind) +
                                                                  "; the device's is kept");
                continue;
            }
            // The last argument settles ties: false here and true in MergeUpload, so under Latest
            // equal times keep the device's value both ways.
            if (!Replaces(kept.rule, kept, incoming, false)) continue;
            // Bytes and time move together; the rule stays the device's.
            kept.bytes = incoming.bytes;
            kept.writeTime = incoming.writeTime;
            taken.push_back(key);
        }
    }
    if (!taken.empty()) Changed();
    return taken;
}

void CloudDataSet::MergeUpload(CloudEntries& cloud, const CloudEntries& device) {
    for (const auto& [key, incoming] : device) {
        auto found = cloud.find(key);
        if (found == cloud.end() || found->second.kind != incoming.kind) {
            // A key the game now keeps as another kind is the game's to decide.
            cloud[key] = incoming;
            continue;
        }
        CloudEntry& kept = found->second;
        if (Replaces(incoming.rule, kept, incoming, true)) {
            kept = incoming;
        } else {
            // The cloud's value won, yet the uploaded copy still takes the device's current rule.
            kept.rule = incoming.rule;
        }
    }
}

}  // namespace services
