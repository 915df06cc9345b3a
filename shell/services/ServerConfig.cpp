/*
 * Fetches remote values on the service's worker thread and passes each outcome to the main thread
 * through a locked queue that Update empties. Initialize comes first: until its fetch has been
 * delivered and isInitialized is set, the getters answer with the caller's default. The version
 * check and the notice board read through these getters. The board keeps a static list and an
 * index that PopNextNotice moves along it. The worker touches no static state but the queue, so
 * the rest has no lock.
 */
#include "shell/services/ServerConfig.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <system_error>

#include "core/storage/AesEncryptor.h"
#include "core/time/TimeManager.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "services/ServiceApp.h"
#include "shell/services/ServiceManager.h"

namespace Zendra {

namespace {

// The platform's integer reading: blanks around the number and a sign allowed, nothing else.
template <class I>
std::optional<I> TryParse(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // from_chars takes a minus but no plus, so one plus is dropped here. " +12 " reads as 12,
    // while "+-5" keeps its plus and is refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    I value{};
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The error covers missing digits and overflow of I; the end position covers leftovers such as
    // the b of "12b".
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

// Every part between separators, empty ones included.
std::vector<std::string_view> SplitAll(std::string_view text, char separator) {
    // The parts are views into the caller's text, which must outlive them. "1..2" gives "1", ""
    // and "2"; an empty text gives one empty part.
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// Runs the handlers of `onFinished` with `result`, leaving out those whose target has been destroyed
// while the fetch ran: their object is gone.
void Deliver(const EventEx::On<bool>& onFinished, bool result) {
    const auto& handlers = onFinished.handlers();
    if (!handlers) return;
    for (const auto& handler : *handlers) {
        if (handler.isTargetDestroyed()) {
            Debug::LogWarningFormat("ServerConfig - fetch result not delivered to the destroyed {0}",
                                    handler.TargetText());
            continue;
        }
        handler(result);
    }
}

}  // namespace

void ServerConfig::Initialize(const services::ConfigDefaults& defaultConfigs) {
    std::shared_ptr<services::ServiceApp> app = ServiceManager::baseInstance();
    if (!app) {
        Debug::LogError("ServerConfig.Initialize - initialization failed: the service is not ready");
        return;
    }
    app->remoteConfig().SetDefaultsAsync(defaultConfigs);
    // Clears the interval left by an earlier fetch, which could otherwise make FetchAsync refuse
    // this one.
    s_fNextFetchAvailableTime = 0;
    FetchAsync(EventEx::On<bool>(&ServerConfig::OnInitialized));
}

bool ServerConfig::FetchAsync(const EventEx::On<bool>& onFinished) {
    const float now = engine::Time::realtimeSinceStartup();
    // After a fetch started at 12.0 s, another is refused at 16.9 s and accepted from 17.0 s.
    if (s_fNextFetchAvailableTime > now) return false;
    std::shared_ptr<services::ServiceApp> app = ServiceManager::baseInstance();
    if (!app) {
        Debug::LogError("ServerConfig.FetchAsync - no fetch: the service is not ready");
        return false;
    }
    // Set before the outcome is known, so a failed fetch uses up the interval too; the return
    // above leaves it untouched.
    s_fNextFetchAvailableTime = now + MIN_FETCH_INTERVAL;
    Debug::Log("ServerConfig.FetchAsync - fetching data...");

    // Weak: the service keeps the continuation until it runs.
    std::weak_ptr<services::ServiceApp> weakApp = app;
    app->remoteConfig().FetchAsync([weakApp, onFinished](const services::TaskOutcome& outcome) {
        // The service's worker thread from here on.
        switch (outcome.status) {
            // The task's outcome is only logged here; the result for the handlers comes from the
            // service's fetch status below.
            case services::TaskStatus::Faulted:
                Debug::LogErrorFormat("ServerConfig.FetchAsync - fetch encountered an error: {0}",
                                      outcome.message);
                break;
            case services::TaskStatus::Canceled:
                if (outcome.message.empty())
                    Debug::LogWarning("ServerConfig.FetchAsync - fetch canceled");
                else
                    Debug::LogWarningFormat("ServerConfig.FetchAsync - fetch canceled: {0}", outcome.message);
                break;
            case services::TaskStatus::RanToCompletion:
                Debug::Log("ServerConfig.FetchAsync - fetch completed successfully");
                break;
        }

        // Stays false when the service is gone or its last fetch is pending or failed, so the
        // handlers still get an answer.
        bool result = false;
        if (std::shared_ptr<services::ServiceApp> service = weakApp.lock()) {
            services::IRemoteConfig& config = service->remoteConfig();
            const services::ConfigInfo info = config.Info();
            switch (info.lastFetchStatus) {
                case services::LastFetchStatus::Pending:
                    Debug::LogWarning("Latest Fetch call still pending.");
                    break;
                case services::LastFetchStatus::Failure:
                    switch (info.lastFetchFailureReason) {
                        case services::FetchFailureReason::Throttled:
                            Debug::LogErrorFormat("Fetch throttled until {0}",
                                                  info.throttledEndTime.ToString());
                            break;
                        case services::FetchFailureReason::Error:
                            Debug::LogError("Fetch failed for unknown reason");
                            break;
                        case services::FetchFailureReason::Invalid:
                            break;
                    }
                    break;
                case services::LastFetchStatus::Success: {
                    // Set before activation: the fetch counts as successful even when activating
                    // its values throws or gives false.
                    result = true;
                    bool activated = false;
                    // A service that goes away without answering must not end the worker thread.
                    try {
                        // get() blocks this worker until activation has ended, so the completion
                        // is queued after it and the handlers run later still.
                        activated = config.FetchAndActivateAsync().get();
                    } catch (const std::exception& e) {
                        Debug::LogErrorFormat("ServerConfig - activation failed: {0}", e.what());
                    }
                    Debug::LogFormat(
                        "ServerConfig - remote data loaded and ready (last fetch time {0}) : {1}",
                        info.fetchTime.ToString(), activated);
                    break;
                }
            }
        }
        if (!onFinished.isEmpty())
            Enqueue(EventEx::On<>([onFinished, result] { Deliver(onFinished, result); }));
    });
    return true;
}

ServerConfig::CallbackQueue& ServerConfig::Queue() {
    static CallbackQueue* s_queue = new CallbackQueue;
    return *s_queue;
}

void ServerConfig::Enqueue(EventEx::On<> callback) {
    CallbackQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.callbacks.push_back(std::move(callback));
}

void ServerConfig::OnInitialized(bool bSuccess) {
    Debug::LogFormat("ServerConfig.OnInitialized({0})", bSuccess);
    // Set after a failure too, so the getters then ask the service. It must precede the version
    // check, whose GetString would otherwise return an empty requirement and let any version pass.
    isInitialized.setValue(true);
    if (bSuccess) OnInitializedSuccess();
}

void ServerConfig::OnInitializedSuccess() {
    if (s_bAutoClientVersionCheck) CheckClientVersion();
}

void ServerConfig::Start() {
    // The static OnInitialized cannot see the instance's field, hence the copy. When
    // initialisation finished before this component started, the check is made up for on the next
    // line, even if that first fetch failed.
    s_bAutoClientVersionCheck = m_bAutoClientVersionCheck;
    if (isInitialized.value()) OnInitializedSuccess();
}

void ServerConfig::Update() {
    // Also what a callback or a worker queues meanwhile: until the queue is empty.
    CallbackQueue& queue = Queue();
    for (;;) {
        EventEx::On<> callback;
        {
            // The lock covers only taking the callback out. A callback may itself lead back to
            // this mutex, as ResetState does, and a std::mutex must not be locked twice by one
            // thread.
            std::lock_guard lock(queue.mutex);
            if (queue.callbacks.empty()) return;
            callback = std::move(queue.callbacks.front());
            queue.callbacks.pop_front();
        }
        // A failing callback must not hold back the ones after it.
        try {
            callback();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("ServerConfig - a fetch callback failed");
        }
    }
}

// Getters

void ServerConfig::LogReadFailure(const std::string& key, const std::string& failure) {
    Debug::LogErrorFormat("ServerConfig - cannot read {0}\n{1}", key, failure);
}

void ServerConfig::LogRecord(const std::string& typeName, const std::string& key, const std::string& text) {
    Debug::LogFormat("ServerConfig.GetValue<{0}>({1}) : {2}", typeName, key, text);
}

// As in the other getters, a missing initialisation or service gives the default silently, a
// failed read gives it with a log line. An empty remote text counts as a value and is returned.
std::string ServerConfig::GetString(const std::string& key, const std::string& defaultValue) {
    if (!isInitialized.value()) return defaultValue;
    std::shared_ptr<services::ServiceApp> app = ServiceManager::baseInstance();
    if (!app) return defaultValue;
    const services::ReadResult<std::string> value = app->remoteConfig().GetValue(key).StringValue();
    if (!value) {
        LogReadFailure(key, value.error());
        return defaultValue;
    }
    Debug::LogFormat("ServerConfig.GetString({0}) : {1}", key, value.value());
    return value.value();
}

std::int64_t ServerConfig::GetLong(const std::string& key, std::int64_t defaultValue) {
    if (!isInitialized.value()) return defaultValue;
    std::shared_ptr<services::ServiceApp> app = ServiceManager::baseInstance();
    if (!app) return defaultValue;
    const services::ReadResult<std::int64_t> value = app->remoteConfig().GetValue(key).LongValue();
    if (!value) {
        LogReadFailure(key, value.error());
        return defaultValue;
    }
    Debug::LogFormat("ServerConfig.GetLong({0}) : {1}", key, value.value());
    return value.value();
}

double ServerConfig::GetDouble(const std::string& key, double defaultValue) {
    if (!isInitialized.value()) return defaultValue;
    std::shared_ptr<services::ServiceApp> app = ServiceManager::baseInstance();
    if (!app) return defaultValue;
    const services::ReadResult<double> value = app->remoteConfig().GetValue(key).DoubleValue();
    if (!value) {
        LogReadFailure(key, value.error());
        return defaultValue;
    }
    if (!std::isfinite(value.value())) {
        LogReadFailure(key, "'" + std::to_string(value.value()) + "' is no finite number");
        return defaultValue;
    }
    Debug::LogFormat("ServerConfig.GetDouble({0}) : {1}", key, value.value());
    return value.value();
}

int ServerConfig::GetInt(const std::string& key, int defaultValue) {
    // A remote 4294967297 gives 1. A default survives the trip: -1 widens to 64 one bits and
    // narrows back to -1.
    return static_cast<int>(static_cast<std::uint32_t>(GetLong(key, defaultValue)));
}

float ServerConfig::GetFloat(const std::string& key, float defaultValue) {
    // The default takes the same path, and widening a float to double is exact. A remote 1e39
    // exceeds the largest float, about 3.4e38, and gives the default.
    const double value = GetDouble(key, defaultValue);
    // Outside float's range the conversion is undefined.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        LogReadFailure(key, "'" + std::to_string(value) + "' is out of a float's range");
        return defaultValue;
    }
    return static_cast<float>(value);
}

// None means there is no text to parse; an empty text is passed on to the JSON reader instead.
std::optional<std::string> ServerConfig::ReadRecordText(const std::string& key, bool encrypted) {
    if (!isInitialized.value()) return std::nullopt;
    std::shared_ptr<services::ServiceApp> app = ServiceManager::baseInstance();
    if (!app) return std::nullopt;
    services::ReadResult<std::string> value = app->remoteConfig().GetValue(key).StringValue();
    if (!value) {
        LogReadFailure(key, value.error());
        return std::nullopt;
    }
    if (!encrypted) return value.value();
    const AesResult<std::string> plain = AesEncryptor::DecryptString(value.value());
    if (!plain) {
        LogReadFailure(key, std::string("no valid cipher text: ") + Zendra::ToString(plain.error()));
        return std::nullopt;
    }
    return plain.value();
}

// Client version

bool ServerConfig::CheckClientVersion() {
    const std::string required = GetString(VALID_CLIENT_VERSION, "");
    // Empty also results from a read that failed or came before initialisation, so neither reports
    // the client as outdated.
    if (required.empty()) return true;
    const std::string version = engine::Application::version();
    if (IsValidClientVersion(required, version)) return true;
    Debug::LogWarningFormat("ServerConfig.CheckClientVersion - version {0} is older than the required {1}",
                            version, required);
    onInvalidClientVersion.Call();
    return false;
}

bool ServerConfig::IsValidClientVersion(std::string_view required, std::string_view version) {
    const std::vector<std::string_view> requiredParts = SplitAll(required, CLIENT_VERSION_DELIMETER);
    const std::vector<std::string_view> versionParts = SplitAll(version, CLIENT_VERSION_DELIMETER);
    // Required 1.10 against version 1.9 passes the equal first pair, then fails on 9 < 10, where a
    // text comparison would accept it. Required 1.5.2 against 1.5 ends after two equal pairs and
    // is valid.
    for (std::size_t i = 0; i < requiredParts.size() && i < versionParts.size(); ++i) {
        const int need = TryParse<int>(requiredParts[i]).value_or(0);
        const int have = TryParse<int>(versionParts[i]).value_or(0);
        // The first differing component decides: 2.0 is newer than 1.5.
        if (have < need) return false;
        if (have > need) return true;
    }
    return true;
}

// Notice board

void ServerConfig::RefreshNoticeBoard() {
    if (FetchAsync(EventEx::On<bool>(&ServerConfig::OnConfigFetched))) return;
    if (!isInitialized.value()) return;
    // The flag is set once an id list with entries has been processed. Until then a refused fetch
    // rebuilds from the values already active instead of resending the list.
    if (s_bInitializedNotice)
        onServerNoticeList.Call(&s_lstNotices);
    else
        OnConfigFetched(true);
}

void ServerConfig::OnConfigFetched(bool bSuccess) {
    if (!bSuccess) {
        // The earlier list and index stay, so PopNextNotice can go on from where it was.
        onServerNoticeList.Call(nullptr);
        return;
    }
    s_lstNotices.clear();
    // The index counted positions in the old list and would skip entries of the new one.
    s_iNoticeCheckedIndex = -1;

    const std::optional<std::vector<std::string>> ids = FetchNoticeIDs();
    if (ids && !ids->empty()) {
        const engine::DateTime now = TimeManager::LocalNow();
        for (const std::string& text : *ids) {
            const std::optional<std::int64_t> id = TryParse<std::int64_t>(text);
            if (!id || *id <= 0) continue;
            const std::optional<ServerNoticeData> notice = FetchtNoticeData(*id);
            if (!notice) {
                Debug::LogErrorFormat("ServerConfig - the notice does not exist: {0}", *id);
                continue;
            }
            // The id is both the key's ending and the start tick: NOTICE_ID_500 must hold a record
            // starting at tick 500.
            if (notice->ID() != *id) {
                Debug::LogErrorFormat("ServerConfig - wrong notice id: {0} holds the notice {1}", *id,
                                      notice->ID());
                continue;
            }
            // Kept when start <= now <= expire, both ends included. This is tested only during a
            // rebuild, so a notice that starts or expires later changes the list at the next one.
            if (!notice->IsExpired(now) && !notice->IsReserved(now)) s_lstNotices.push_back(*notice);
        }
        s_bInitializedNotice = true;
    }
    // Handlers get the address of the static list itself, whose contents change with the next
    // rebuild.
    onServerNoticeList.Call(&s_lstNotices);
}

std::optional<std::vector<std::string>> ServerConfig::FetchNoticeIDs() {
    const std::string list = GetString(KEY_NOTICE_ID_LIST, "");
    if (list.empty()) return std::nullopt;
    std::vector<std::string> ids;
    // The parts view the local text, so they are copied into strings that outlive it. A list of
    // just "," gives an empty vector, not none.
    for (std::string_view part : SplitAll(list, DELIMETER_NOTICE_ID_LIST))
        if (!part.empty()) ids.emplace_back(part);
    return ids;
}

std::optional<ServerNoticeData> ServerConfig::FetchtNoticeData(std::int64_t argID) {
    return GetValue<ServerNoticeData>(KEY_NOTICE_ID_PREFIX + std::to_string(argID));
}

std::optional<ServerNoticeData> ServerConfig::PopNextNotice() {
    if (!s_bInitializedNotice) return std::nullopt;
    const int count = static_cast<int>(s_lstNotices.size());
    // Confirming comes before checkTime is read, so the mark already covers the notice handed out
    // last. With starts 10 and 20, both unseen, the calls give 10, then 20, then none, and that
    // third call confirms 20.
    if (s_iNoticeCheckedIndex >= 0 && s_iNoticeCheckedIndex < count)
        ConfirmNotice(&s_lstNotices[static_cast<std::size_t>(s_iNoticeCheckedIndex)]);
    const engine::DateTime checkTime = noticeCheckTime();
    while (s_iNoticeCheckedIndex < count) {
        // Moves on before looking, which turns the initial -1 into the first entry. At the end the
        // index rests at count, and further calls neither confirm nor return anything.
        ++s_iNoticeCheckedIndex;
        if (s_iNoticeCheckedIndex >= count) break;
        const ServerNoticeData& notice = s_lstNotices[static_cast<std::size_t>(s_iNoticeCheckedIndex)];
        if (!notice.IsChecked(checkTime)) return notice;
    }
    return std::nullopt;
}

void ServerConfig::ConfirmNotice(const ServerNoticeData* n) {
    if (!n) return;
    // The mark only moves forward: confirming start 10 with the mark at 20 changes nothing, so
    // seen notices do not return.
    if (s_dateNoticeCheck.Value().Ticks() < n->startTime().Ticks())
        s_dateNoticeCheck.setValue(n->startTime());
}

void ServerConfig::ResetState() {
    isInitialized = EventEx::Value<bool>(false);
    onInvalidClientVersion.DeleteAll();
    onServerNoticeList.DeleteAll();
    s_fNextFetchAvailableTime = 0;
    {
        CallbackQueue& queue = Queue();
        std::lock_guard lock(queue.mutex);
        // Drops completions still waiting, so their handlers do not run after the reset.
        queue.callbacks.clear();
    }
    s_bAutoClientVersionCheck = false;
    s_lstNotices.clear();
    s_bInitializedNotice = false;
    s_dateNoticeCheck = PrefsDateTime(PREFS_KEY_NOTICE, engine::DateTime::MinValue());
    s_iNoticeCheckedIndex = -1;
}

}  // namespace Zendra
