#pragma once
// The remote-configuration service of this machine: the server is a JSON document, read from a file
// (a path relative to the data folder, an absolute path or a file:// address) or from an http(s)://
// address. The document is one object; each member is a key, whose value is the member's text when it
// is a JSON string and the member's JSON text otherwise ({"A": 5, "B": {"x": 1}} gives "5" and
// {"x":1}). Fetches run on worker threads; a fetch sooner than the minimum interval after the last
// read of the document is refused as throttled.
#include <memory>
#include <optional>
#include <string>

#include "services/RemoteConfigBase.h"
#include "services/WorkerThreads.h"

namespace services {

class LocalRemoteConfig : public RemoteConfigBase {
public:
    struct Settings {
        // Where the document is; empty: no server (every fetch fails).
        std::string documentAddress;
        // Seconds after a read of the document during which further fetches are throttled.
        double minimumFetchIntervalSeconds = 0;
        // Longest wait for an http(s) document.
        double timeoutSeconds = 10;
    };

    // The settings file in the data folder.
    static constexpr const char* SETTINGS_FILE = "remote_config.json";
    // The ranges LoadSettings holds the numbers to (a year; an hour).
    static constexpr double MAX_FETCH_INTERVAL_SECONDS = 365 * 24 * 3600.0;
    static constexpr double MAX_TIMEOUT_SECONDS = 3600;
    // The settings of SETTINGS_FILE; the defaults of Settings (with a log line) when it is missing or
    // unreadable. A number outside its range (interval 0..MAX_FETCH_INTERVAL_SECONDS, time-out
    // 0..MAX_TIMEOUT_SECONDS) takes its default, with a log line naming it.
    static Settings LoadSettings();

    explicit LocalRemoteConfig(Settings settings);
    ~LocalRemoteConfig() override;

    const Settings& settings() const { return m_settings; }

    void FetchAsync(std::function<void(const TaskOutcome&)> continuation) override;
    std::shared_future<bool> FetchAndActivateAsync() override;

    // The key-value texts of a document, or none (with the reason in `error`) when it is no JSON object.
    static std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& text,
                                                                          std::string& error);

private:
    // Reads the document on the calling (worker) thread and records the outcome.
    TaskOutcome Fetch();
    // Fetch, with anything it throws turned into a failed fetch.
    TaskOutcome GuardedFetch();
    // The document's text, or none with the reason in `error`.
    std::optional<std::string> ReadDocument(std::string& error) const;

    Settings m_settings;
    std::mutex m_fetchMutex;
    engine::DateTime m_throttleEnd;
    WorkerThreads m_workers;
};

}  // namespace services
