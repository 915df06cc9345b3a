#pragma once
// The device's side of the game service's cloud key-value data set: every cloud-side value the game
// made, by key, with its merge rule and the time of its last write. A write changes it, a cloud save
// uploads it, a cloud load merges the cloud copy into it key by key. Safe from any thread (cloud
// answers arrive on worker threads).
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/CloudEntry.h"

namespace services {

class CloudDataSet {
public:
    // The clock that stamps writes: UTC ticks.
    using Clock = std::function<std::int64_t()>;

    // Stamps writes with the device's clock.
    CloudDataSet();
    explicit CloudDataSet(Clock clock);
    CloudDataSet(const CloudDataSet&) = delete;
    CloudDataSet& operator=(const CloudDataSet&) = delete;

    void SetClock(Clock clock);
    // Called after every change of the entries (a value, a rule, a write time, a restore or a load's
    // merge), on the thread that made it, without the data set's lock held: for whoever keeps a copy.
    void SetOnChanged(std::function<void()> onChanged);
    // The time a write now would be stamped with.
    std::int64_t Now() const;

    // Makes the key's entry with `value` (never written yet). A key already there with the same kind
    // (made earlier or brought by a load) keeps its value and takes the new rule; one of another kind is
    // replaced, with a log line. An unknown rule is taken as Latest, with a log line.
    void Define(const std::string& key, CloudKind kind, MergeRule rule, std::string value);

    // The value bytes of the key; none when it has no entry or one of another kind.
    std::optional<std::string> Read(const std::string& key, CloudKind kind) const;

    // Replaces the value; the write time is stamped only when the bytes change. False when the key has
    // no entry of that kind or the bytes are no value of it.
    bool Write(const std::string& key, CloudKind kind, std::string value);

    // Sets the key's write time (false when it has no entry): for bytes whose time of writing is known
    // otherwise than by the clock.
    bool SetWriteTime(const std::string& key, std::int64_t writeTime);

    // Puts back entries kept from an earlier run of the device; keys already made here keep theirs.
    void Restore(const CloudEntries& entries);

    std::optional<CloudEntry> Find(const std::string& key) const;
    CloudEntries Snapshot() const;

    // Why the device's copy of the data set could not be written at its last write, "" when it was (or
    // none was tried yet): the service that keeps the copy sets it, whoever reports a save reads it.
    void SetKeepError(std::string error);
    std::string keepError() const;

    // A cloud load: each cloud entry replaces the device's entry when the device's rule says it wins,
    // and is added when the device has no such key; entries of another kind are left out with a log
    // line. Gives the keys that took the cloud's value.
    std::vector<std::string> MergeCloud(const CloudEntries& cloud);

    // A cloud save: merges the device's entries into the cloud copy by each device entry's rule, so
    // that an upload never loses what the rule keeps (a higher level saved from another device, keys
    // only the cloud knows). For Latest the device wins a tie.
    static void MergeUpload(CloudEntries& cloud, const CloudEntries& device);

private:
    // Calls the change observer, when there is one; without m_mutex held.
    void Changed() const;

    mutable std::mutex m_mutex;
    Clock m_clock;
    std::function<void()> m_onChanged;
    CloudEntries m_entries;
    std::string m_keepError;
};

}  // namespace services
