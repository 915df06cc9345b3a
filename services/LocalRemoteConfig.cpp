#include "services/LocalRemoteConfig.h"

#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingRange.h"
#include "engine/io/TextFile.h"
#include "engine/net/WebRequest.h"
#include "engine/time/TimeSpan.h"

namespace services {

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void LogError(const std::string& text) { engine::Log::Write(engine::LogLevel::Error, text); }

}  // namespace

LocalRemoteConfig::Settings LocalRemoteConfig::LoadSettings() {
    Settings settings;
    const std::optional<std::string> text = engine::Resources::LoadText(SETTINGS_FILE);
    if (!text) {
        LogError(std::string("LocalRemoteConfig - no settings file ") + SETTINGS_FILE);
        return settings;
    }
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        LogError(std::string("LocalRemoteConfig - the settings file ") + SETTINGS_FILE + " is no JSON object");
        return settings;
    }
    try {
        settings.documentAddress = json.value("documentAddress", settings.documentAddress);
        settings.minimumFetchIntervalSeconds =
            json.value("minimumFetchIntervalSeconds", settings.minimumFetchIntervalSeconds);
        settings.timeoutSeconds = json.value("timeoutSeconds", settings.timeoutSeconds);
    } catch (const nlohmann::json::exception& e) {
        LogError(std::string("LocalRemoteConfig - the settings file ") + SETTINGS_FILE + " is wrong: " + e.what());
        return Settings{};
    }
    const Settings defaults;
    const std::string file = std::string(SETTINGS_FILE) + " ";
    settings.minimumFetchIntervalSeconds =
        engine::SettingInRange(settings.minimumFetchIntervalSeconds, 0.0, MAX_FETCH_INTERVAL_SECONDS,
                               defaults.minimumFetchIntervalSeconds, file + "minimumFetchIntervalSeconds");
    settings.timeoutSeconds = engine::SettingInRange(settings.timeoutSeconds, 0.0, MAX_TIMEOUT_SECONDS,
                                                     defaults.timeoutSeconds, file + "timeoutSeconds");
    return settings;
}

LocalRemoteConfig::LocalRemoteConfig(Settings settings) : m_settings(std::move(settings)) {}

LocalRemoteConfig::~LocalRemoteConfig() { m_workers.JoinAll(); }

void LocalRemoteConfig::FetchAsync(std::function<void(const TaskOutcome&)> continuation) {
    m_workers.Run([this, continuation = std::move(continuation)] {
        const TaskOutcome outcome = GuardedFetch();
        if (continuation) continuation(outcome);
    });
}

std::shared_future<bool> LocalRemoteConfig::FetchAndActivateAsync() {
    auto promise = std::make_shared<std::promise<bool>>();
    std::shared_future<bool> future = promise->get_future().share();
    m_workers.Run([this, promise] {
        // What an earlier fetch brought is activated also when this one is throttled or fails.
        GuardedFetch();
        promise->set_value(Activate());
    });
    return future;
}

TaskOutcome LocalRemoteConfig::GuardedFetch() {
    // An exception out of a worker thread would end the process: whatever fails is this fetch's failure.
    try {
        return Fetch();
    } catch (const std::exception& e) {
        LogError(std::string("LocalRemoteConfig - the fetch failed: ") + e.what());
        SetStatus(LastFetchStatus::Failure, FetchFailureReason::Error);
        return {TaskStatus::Faulted, e.what()};
    }
}

TaskOutcome LocalRemoteConfig::Fetch() {
    // One fetch at a time, so that the throttle sees every read of the document.
    std::lock_guard fetchLock(m_fetchMutex);
    const engine::DateTime start = UtcNow();
    if (start.Ticks() < m_throttleEnd.Ticks()) {
        ConfigInfo info = Info();
        info.lastFetchStatus = LastFetchStatus::Failure;
        info.lastFetchFailureReason = FetchFailureReason::Throttled;
        info.throttledEndTime = m_throttleEnd;
        SetInfo(info);
        return {TaskStatus::Faulted, "Fetch throttled until " + m_throttleEnd.ToString()};
    }
    SetStatus(LastFetchStatus::Pending, FetchFailureReason::Invalid);

    std::string error;
    std::optional<std::map<std::string, std::string>> values;
    if (std::optional<std::string> text = ReadDocument(error)) values = ParseDocument(*text, error);
    if (m_settings.minimumFetchIntervalSeconds > 0) {
        // Settings made in code are not range-checked: the sum stops at the end of time.
        const engine::TimeSpan interval =
            engine::TimeSpan::FromSeconds(m_settings.minimumFetchIntervalSeconds);
        const engine::TimeSpan end = engine::TimeSpan::FromTicks(UtcNow().Ticks()).Add(interval);
        m_throttleEnd = engine::DateTime::Clamp(end.Ticks(), engine::DateTimeKind::Utc);
    }
    if (!values) {
        SetStatus(LastFetchStatus::Failure, FetchFailureReason::Error);
        return {TaskStatus::Faulted, error};
    }
    SetFetched(std::move(*values), start);
    return {};
}

std::optional<std::string> LocalRemoteConfig::ReadDocument(std::string& error) const {
    const std::string& address = m_settings.documentAddress;
    if (address.empty()) {
        error = "no remote-configuration address";
        return std::nullopt;
    }
    if (StartsWith(address, "http://") || StartsWith(address, "https://") || StartsWith(address, "file://")) {
        auto request = engine::WebRequest::Get(address);
        if (m_settings.timeoutSeconds > 0) request->SetTimeout(m_settings.timeoutSeconds);
        request->Send();
        // The request bounds itself by its time-out; the extra second only covers the hand-over.
        const double wait = m_settings.timeoutSeconds > 0 ? m_settings.timeoutSeconds + 1 : 60;
        if (!request->Wait(wait)) {
            request->Abort();
            error = "Request timeout";
            return std::nullopt;
        }
        if (request->result() != engine::WebRequest::Result::Success) {
            error = request->error();
            return std::nullopt;
        }
        return request->text();
    }
    if (std::filesystem::path(address).is_absolute()) {
        std::optional<std::string> text = engine::TextFile::Read(address);
        if (!text) error = "cannot read " + address;
        return text;
    }
    std::optional<std::string> text = engine::Resources::LoadText(address);
    if (!text) error = "cannot read " + address + " in the data folder";
    return text;
}

std::optional<std::map<std::string, std::string>> LocalRemoteConfig::ParseDocument(const std::string& text,
                                                                                  std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        error = json.is_discarded() ? "the document is no valid JSON" : "the document is no JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_null()) continue;
        values[key] = value.is_string() ? value.get<std::string>()
                                        : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

}  // namespace services
