#pragma once
// The analytics service of this machine: every event and user property becomes one JSON line appended
// to "analytics.jsonl" in the player's data folder, in the order of the calls. The lines go through one
// open file: they are gathered in memory and written out on a short timer (and at Flush() and at the
// service's end, so that a normal close loses none). When the file passes its size limit it is rotated:
// "analytics.jsonl.1" is the newest old file, and only the newest few old files are kept. The readiness
// check answers on a worker thread: available when that file can be opened for appending.
//
// Lines: {"event":"level_end","parameters":[{"name":"level","value":3}]} and
//        {"userProperty":"GUEST_USER","value":"true"}
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/IAnalytics.h"
#include "services/WorkerThreads.h"

namespace services {

class LocalAnalytics : public IAnalytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    struct Limits {
        // The file is rotated once it holds at least this many bytes.
        std::uintmax_t maxFileBytes = 1024 * 1024;
        // Old files kept beside the current one.
        int keptOldFiles = 3;
        // Lines wait in memory at most about this long before they are written out.
        std::chrono::milliseconds flushInterval{200};
    };

    LocalAnalytics() : LocalAnalytics(Limits{}) {}
    explicit LocalAnalytics(Limits limits);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    // <player's data folder>/analytics.jsonl
    static std::string filePath();
    // The old file `age` (1 the newest): analytics.jsonl.<age>
    static std::string oldFilePath(int age);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;

    // Writes the gathered lines to the file now; false (with an error log line) when it cannot.
    bool Flush();

private:
    void AppendLine(const std::string& line);
    // With m_mutex held.
    bool FlushLocked();
    bool OpenLocked();
    void RotateLocked();
    // Moves the file at `path` to its first old file, the older ones one age on, the oldest dropped.
    void Rotate(const std::string& path) const;
    void CloseLocked();
    void FlushOnTimer();

    Limits m_limits;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::string m_pending;
    std::FILE* m_file = nullptr;
    std::string m_openPath;
    std::uintmax_t m_fileBytes = 0;
    WorkerThreads m_workers;
    std::thread m_flusher;
};

}  // namespace services
